// Fonts: the installed Japanese outline fonts, fonts made from a logical-font record, and text
// output into 24-bit surfaces. Text is drawn binary (a pixel is the colour or untouched, never a
// blend) because the engine builds its glyph masks from exact colour matches.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quill::platform {

inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr std::uint32_t TRUETYPE_FONTTYPE = 0x0004;
inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_BOLD = 700;
inline constexpr int LF_FACESIZE = 32;

// A logical font in the LOGFONTA layout. height > 0 is the cell height in pixels (ascent plus
// descent), height < 0 the character (em) height, 0 a default size.
struct LogFont {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = FW_NORMAL;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = SHIFTJIS_CHARSET;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char faceName[LF_FACESIZE] = {};  // Shift-JIS, zero-terminated
};
static_assert(sizeof(LogFont) == 60);

// One enumerated font family: its logical font (face name filled in), its full name and type.
struct FontFamily {
  LogFont logFont;
  std::string fullNameSjis;
  std::uint32_t fontType = 0;
};

// 24-bit pixels the text is drawn into: blue, green, red, rows bottom-up without padding.
struct TextSurface {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
};

struct TextExtent {
  int cx = 0;
  int cy = 0;
};

class Font {
 public:
  virtual ~Font() = default;
  // Draws Shift-JIS text with the top-left corner of its first cell at (x, y) in colour
  // (0x00BBGGRR), transparent background, clipped to the surface. Offsets outside the surface
  // are allowed.
  virtual void TextOut(const TextSurface& dst, int x, int y, std::string_view sjis,
                       std::uint32_t colour) = 0;
  // Width of the text's advance and the cell height, as GetTextExtentPoint32 gives them.
  virtual TextExtent Extent(std::string_view sjis) = 0;
  // The cell height (ascent plus descent) in pixels.
  virtual int CellHeight() const = 0;
};

class FontService {
 public:
  virtual ~FontService() = default;
  // The installed outline font families for a character set, in a stable order (callers keep
  // indexes into it across runs), fixed-pitch families first. Only Shift-JIS families are
  // listed.
  virtual std::vector<FontFamily> EnumFontFamilies(std::uint8_t charSet) = 0;
  // Makes a font from a record; none when no installed Japanese font can serve it. A face that
  // is not installed is substituted, as the system's font mapper does.
  virtual std::unique_ptr<Font> CreateFont(const LogFont& logFont) = 0;
};

}  // namespace quill::platform
