/*
 * Lists the installed Japanese outline fonts through fontconfig and draws Shift-JIS text with them
 * as one-bit glyphs in a 24-bit bottom-up bitmap. EnumFontFamilies settles on one file per family
 * and records it in families_; CreateFont asks Locate for a file, which enumerates first if that
 * has not happened, then looks in families_, then falls back on fontconfig's match. The file's
 * bytes are mapped, or a live map is reused, and a FreeType face is opened over them. Fonts share
 * the library and the map, so they may outlive the service, but not the codec they refer to.
 */
#include "platform/common/freetype_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/common/mapped_file.h"

namespace quill::platform {

// Held jointly by the service and its fonts, so that FT_Done_FreeType runs only after the last
// face is closed. A failed initialisation leaves ft null, and CreateFont then returns null.
struct FreeTypeFonts::Library {
  FT_Library ft = nullptr;
  // The font files the faces are drawn from, each mapped once: a face opened from the path maps
  // the file anew, and the pages each face reads count again in the program's resident memory
  // (the message window's seven fonts of one Japanese face read 4.5 MB so, 1.2 MB from one map).
  std::map<std::string, std::weak_ptr<const MappedFile>> files;
  Library() {
    if (FT_Init_FreeType(&ft) != 0)
      ft = nullptr;
  }
  ~Library() {
    if (ft != nullptr)
      FT_Done_FreeType(ft);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct LangSetDeleter {
  void operator()(FcLangSet* s) const { FcLangSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Tells whether a byte opens a two-byte character. The gap between the ranges holds the
// single-byte half-width katakana.
bool IsSjisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Cuts a Shift-JIS name to what a face-name field holds, never inside a character.
std::string FitFaceName(const std::string& sjis) {
  // One byte of the field is kept for the terminating zero. If LF_FACESIZE is 32, a two-byte
  // character starting at offset 30 would end at 32, past the 31 allowed, so the name is cut to 30
  // bytes.
  std::size_t i = 0;
  while (i < sjis.size()) {
    const std::size_t n = IsSjisLead(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
    if (i + n > static_cast<std::size_t>(LF_FACESIZE - 1))
      break;
    i += n;
  }
  return sjis.substr(0, std::min(i, sjis.size()));
}

// The name in Japanese when the font carries one, else its first name.
std::string LocalName(FcPattern* p, const char* nameObject, const char* langObject) {
  // Names and their languages are parallel lists in the pattern: the language at index i belongs
  // to the name at index i. The loop ends at the first index without a name.
  FcChar8* first = nullptr;
  for (int i = 0;; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(p, nameObject, i, &name) != FcResultMatch)
      break;
    if (i == 0)
      first = name;
    FcChar8* lang = nullptr;
    if (FcPatternGetString(p, langObject, i, &lang) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(lang), "ja") == 0)
      return reinterpret_cast<const char*>(name);
  }
  return first != nullptr ? reinterpret_cast<const char*>(first) : std::string{};
}

// A property that is absent or does not read as an integer gives the fallback, so a font without a
// weight counts as regular in the enumeration.
int IntOf(FcPattern* p, const char* object, int fallback) {
  int v = fallback;
  return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

// The string belongs to the pattern and dies with it, hence the copy.
std::string StringOf(FcPattern* p, const char* object) {
  FcChar8* s = nullptr;
  return FcPatternGetString(p, object, 0, &s) == FcResultMatch ? reinterpret_cast<const char*>(s)
                                                               : std::string{};
}

// Fixed-pitch Japanese faces are dual-width (half-width Latin, full-width kana and kanji) or
// monospaced; the message window lays every character out on one pitch and needs one of them.
bool IsFixedPitch(FcPattern* p) {
  // Fontconfig's spacing values rise from proportional through dual and mono to charcell, so this
  // takes the last three. A font that states no spacing counts as proportional.
  return IntOf(p, FC_SPACING, FC_PROPORTIONAL) >= FC_DUAL;
}

// A pattern asking for an outline face that covers Japanese.
PatternPtr JapaneseOutlinePattern() {
  PatternPtr pattern(FcPatternCreate());
  std::unique_ptr<FcLangSet, LangSetDeleter> ja(FcLangSetCreate());
  FcLangSetAdd(ja.get(), reinterpret_cast<const FcChar8*>("ja"));
  // The pattern stores its own copy of the language set, so ja may be freed on return.
  FcPatternAddLangSet(pattern.get(), FC_LANG, ja.get());
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  return pattern;
}

// FcFontMatch returns the nearest font even when it lacks Japanese, so its result has to be
// checked here. A set that differs only in territory still counts.
bool CoversJapanese(FcPattern* p) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) != FcResultMatch)
    return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// One face at one size. Drawing and measuring both go through LoadGlyph and round the same
// advance, so change the two together. The font owns face_ and closes it.
class FreeTypeFont final : public Font {
 public:
  FreeTypeFont(std::shared_ptr<FreeTypeFonts::Library> library,
               std::shared_ptr<const MappedFile> file, FT_Face face, const TextCodec& codec,
               const LogFont& lf)
      : library_(std::move(library)), file_(std::move(file)), face_(face), codec_(codec) {
    // The 1000 keeps the divisions by upem below from dividing by zero.
    const FT_Long upem = face_->units_per_EM > 0 ? face_->units_per_EM : 1000;
    long ascentUnits = face_->ascender;
    // FreeType gives the descender as negative below the baseline; here both parts are counted as
    // positive.
    long descentUnits = -face_->descender;
    // The OS/2 table's Windows metrics win over the face's own, because GDI measures a font's cell
    // by them.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
      ascentUnits = os2->usWinAscent;
      descentUnits = os2->usWinDescent;
    }
    if (ascentUnits + descentUnits <= 0) {
      ascentUnits = upem * 4 / 5;
      descentUnits = upem / 5;
    }
    // A positive height is the whole cell; a negative one the em; 0 a usual default.
    double em = 0;
    // With 1000 units per em, ascent 900 and descent 300, a height of 24 gives an em of 20 pixels
    // and an ascent of 18; a height of -20 gives the same em and a cell of 24.
    if (lf.height > 0) {
      cellHeight_ = lf.height;
      em = static_cast<double>(lf.height) * upem / static_cast<double>(ascentUnits + descentUnits);
    } else {
      em = lf.height < 0 ? -static_cast<double>(lf.height) : 16.0;
      cellHeight_ = static_cast<int>(
          std::lround(em * static_cast<double>(ascentUnits + descentUnits) / upem));
    }
    ascent_ = static_cast<int>(std::lround(em * static_cast<double>(ascentUnits) / upem));
    // Odd metrics, such as a descender above the baseline, could put the ascent outside the cell.
    ascent_ = std::clamp(ascent_, 0, cellHeight_);
    // The size is in 1/64 point, and at 72 dpi a point is a pixel: an em of 20 is passed as 1280.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72);
    // Weight and slant are synthesised only when the face lacks them, or a bold file would be
    // thickened twice.
    bold_ = lf.weight >= 600 && (face_->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    italic_ = lf.italic != 0 && (face_->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
  }
  ~FreeTypeFont() override { FT_Done_Face(face_); }
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  void TextOut(const TextSurface& dst, int x, int y, std::string_view sjis,
               std::uint32_t colour) override {
    // Red is in the low byte and blue in the third, so 0x0000FF is pure red; the surface stores
    // blue first.
    const std::uint8_t b = static_cast<std::uint8_t>(colour >> 16);
    const std::uint8_t g = static_cast<std::uint8_t>(colour >> 8);
    const std::uint8_t r = static_cast<std::uint8_t>(colour);
    int penX = x;
    for (char32_t cp : codec_.SjisToUtf32(sjis)) {
      // A glyph that fails to load or render is left out and does not move the pen.
      if (!LoadGlyph(cp, true))
        continue;
      const FT_GlyphSlot slot = face_->glyph;
      // y is the top of the cell, so the baseline lies at y + ascent_, and bitmap_top counts
      // upward from it.
      if (dst.bits != nullptr && slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        Blit(dst, penX + slot->bitmap_left, y + ascent_ - slot->bitmap_top, slot->bitmap, b, g, r);
      // Advances are in 1/64 pixel; adding 32 rounds to the nearest, so 680 becomes 11 and 650
      // becomes 10.
      penX += static_cast<int>((slot->advance.x + 32) >> 6);
    }
  }

  // Measures without rendering. The height is that of the cell whatever the text, even when it is
  // empty.
  TextExtent Extent(std::string_view sjis) override {
    int cx = 0;
    for (char32_t cp : codec_.SjisToUtf32(sjis)) {
      if (LoadGlyph(cp, false))
        cx += static_cast<int>((face_->glyph->advance.x + 32) >> 6);
    }
    return {cx, cellHeight_};
  }

  int CellHeight() const override { return cellHeight_; }

 private:
  // Leaves its result in the face's single glyph slot, which the next load overwrites. Embedded
  // bitmaps are refused because thickening and slanting work on outlines, and both must come
  // before rendering. Thickening also changes the advance, so it is applied when only measuring.
  bool LoadGlyph(char32_t cp, bool render) {
    if (FT_Load_Char(face_, cp, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0)
      return false;
    if (bold_)
      FT_GlyphSlot_Embolden(face_->glyph);
    if (italic_)
      FT_GlyphSlot_Oblique(face_->glyph);
    if (render && FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0)
      return false;
    return true;
  }

  static void Blit(const TextSurface& dst, int left, int top, const FT_Bitmap& bm, std::uint8_t b,
                   std::uint8_t g, std::uint8_t r) {
    const int rows = static_cast<int>(bm.rows);
    const int cols = static_cast<int>(bm.width);
    // Clips the glyph to the surface in the glyph's own coordinates: a top of -3 starts at row 3.
    // A glyph wholly outside leaves an empty range.
    const int y0 = std::max(0, -top);
    const int y1 = std::min(rows, dst.height - top);
    const int x0 = std::max(0, -left);
    const int x1 = std::min(cols, dst.width - left);
    for (int row = y0; row < y1; ++row) {
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
      // Rows are stored bottom up and without padding, so in a surface 100 high the top row is row
      // 99 in memory.
      std::uint8_t* line =
          dst.bits + static_cast<std::size_t>(dst.height - 1 - (top + row)) * dst.width * 3;
      for (int col = x0; col < x1; ++col) {
        // Eight pixels to a byte, leftmost in the high bit: column 10 is mask 0x20 of byte 1.
        if ((src[col >> 3] & (0x80 >> (col & 7))) == 0)
          continue;
        std::uint8_t* px = line + static_cast<std::size_t>(left + col) * 3;
        px[0] = b;
        px[1] = g;
        px[2] = r;
      }
    }
  }

  // Members are released after the destructor's body, so the library and the bytes are still there
  // when FT_Done_Face runs.
  std::shared_ptr<FreeTypeFonts::Library> library_;
  std::shared_ptr<const MappedFile> file_;  // the face's bytes, until FT_Done_Face
  FT_Face face_;
  const TextCodec& codec_;
  int cellHeight_ = 0;
  int ascent_ = 0;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace

FreeTypeFonts::FreeTypeFonts(const TextCodec& codec)
    : codec_(codec), library_(std::make_shared<Library>()) {}

FreeTypeFonts::~FreeTypeFonts() = default;

std::vector<FontFamily> FreeTypeFonts::EnumFontFamilies(std::uint8_t charSet) {
  // Other character sets get an empty list and leave families_ as it was.
  if (charSet != SHIFTJIS_CHARSET)
    return {};
  PatternPtr pattern = JapaneseOutlinePattern();
  // The listed patterns carry only the properties named here; one read below but not asked for
  // would come back as its fallback.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FULLNAME, FC_FULLNAMELANG, FC_FILE, FC_INDEX,
                       FC_WEIGHT, FC_SLANT, FC_SPACING, static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FontSetDeleter> set(FcFontList(nullptr, pattern.get(), objects.get()));

  // One face per family: the upright one nearest to the regular weight; ties go to the file
  // that sorts first, so the choice does not depend on fontconfig's order.
  struct Candidate {
    std::string faceSjis;
    std::string fullSjis;
    FaceFile file;
    int distance = 0;
    bool fixedPitch = false;
  };
  std::map<std::string, Candidate> best;
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    const std::string family = LocalName(p, FC_FAMILY, FC_FAMILYLANG);
    if (family.empty())
      continue;
    Candidate c;
    // Keyed by the cut Shift-JIS name, since that is what a LogFont brings back to Locate.
    c.faceSjis = FitFaceName(codec_.Utf8ToSjis(family));
    std::string full = LocalName(p, FC_FULLNAME, FC_FULLNAMELANG);
    c.fullSjis = codec_.Utf8ToSjis(full.empty() ? family : full);
    c.file = {StringOf(p, FC_FILE), IntOf(p, FC_INDEX, 0)};
    c.fixedPitch = IsFixedPitch(p);
    // A bold upright face (200 against regular's 80) scores 120 and a regular italic 1000, more
    // than the whole weight scale, so an upright face wins at any weight.
    c.distance = std::abs(IntOf(p, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR) +
                 (IntOf(p, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1000 : 0);
    if (c.faceSjis.empty() || c.file.path.empty())
      continue;
    auto it = best.find(c.faceSjis);
    if (it == best.end()) {
      // The pair builds its key before its value, so the name is copied before c is moved from.
      best.emplace(c.faceSjis, std::move(c));
      continue;
    }
    const Candidate& old = it->second;
    if (c.distance < old.distance ||
        (c.distance == old.distance &&
         std::tie(c.file.path, c.file.index) < std::tie(old.file.path, old.file.index)))
      it->second = std::move(c);
  }

  // The faces the system data names are fixed-pitch, and a game that finds none of them takes
  // the first listed face: fontconfig's fixed-pitch Japanese choice comes first, then the other
  // fixed-pitch faces, then the proportional ones, each group by its Shift-JIS name.
  const std::string preferred = PreferredFixedPitchFace();
  // Points into best, which must not change from here on.
  std::vector<const std::pair<const std::string, Candidate>*> order;
  for (const auto& entry : best)
    order.push_back(&entry);
  const auto rank = [&preferred](const std::pair<const std::string, Candidate>& e) {
    // An empty preferred name matches nothing, as empty face names were skipped above.
    return !e.second.fixedPitch ? 2 : e.first == preferred ? 0 : 1;
  };
  // A stable sort keeps the map's name order inside each group.
  std::stable_sort(order.begin(), order.end(),
                   [&rank](const auto* a, const auto* b) { return rank(*a) < rank(*b); });

  std::vector<FontFamily> out;
  // Rebuilt along with the list, so that a listed name leads Locate to the very file chosen here.
  families_.clear();
  for (const auto* entry : order) {
    const auto& [face, c] = *entry;
    FontFamily f;
    std::memcpy(f.logFont.faceName, face.data(), face.size());
    f.logFont.charSet = SHIFTJIS_CHARSET;
    f.fullNameSjis = c.fullSjis;
    f.fontType = TRUETYPE_FONTTYPE;
    out.push_back(f);
    families_[face] = c.file;
  }
  // Set even when no font was found, so that Locate does not enumerate again on each call.
  enumerated_ = true;
  return out;
}

std::string FreeTypeFonts::PreferredFixedPitchFace() const {
  PatternPtr pattern = JapaneseOutlinePattern();
  FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  // The spacing is only a preference to FcFontMatch, so the match is checked for it. The name then
  // goes through the same conversion and cut as in the enumeration, or it would not compare equal
  // there.
  if (match == nullptr || !CoversJapanese(match.get()) || !IsFixedPitch(match.get()))
    return {};
  return FitFaceName(codec_.Utf8ToSjis(LocalName(match.get(), FC_FAMILY, FC_FAMILYLANG)));
}

bool FreeTypeFonts::Locate(const LogFont& lf, FaceFile& out) {
  if (!enumerated_)
    EnumFontFamilies(SHIFTJIS_CHARSET);
  // strnlen stops at the field's end if the name has no terminating zero.
  const std::string face(lf.faceName, strnlen(lf.faceName, sizeof lf.faceName));
  if (auto it = families_.find(face); it != families_.end()) {
    out = it->second;
    return true;
  }
  PatternPtr pattern = JapaneseOutlinePattern();
  // The requested name still goes to fontconfig, whose aliases may know it; an empty one leaves
  // the choice to the other properties.
  if (!face.empty()) {
    const std::string utf8 = codec_.SjisToUtf8(face);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  }
  // A face that is not installed is replaced by a fixed-pitch one where there is one.
  FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  // Unlike PreferredFixedPitchFace, this accepts a proportional match, but not one without
  // Japanese or, below, without outlines.
  if (match == nullptr || !CoversJapanese(match.get()))
    return false;
  FcBool outline = FcFalse;
  if (FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
    return false;
  out = {StringOf(match.get(), FC_FILE), IntOf(match.get(), FC_INDEX, 0)};
  return !out.path.empty();
}

std::unique_ptr<Font> FreeTypeFonts::CreateFont(const LogFont& logFont) {
  if (library_->ft == nullptr)
    return nullptr;
  FaceFile file;
  if (!Locate(logFont, file))
    return nullptr;
  // The entry is weak, so a map lasts only as long as a font uses it; after that the lock fails
  // and the file is mapped anew.
  std::shared_ptr<const MappedFile> bytes = library_->files[file.path].lock();
  if (!bytes) {
    bytes = MappedFile::Open(file.path);
    if (!bytes)
      return nullptr;
    library_->files[file.path] = bytes;
  }
  FT_Face face = nullptr;
  // FreeType reads from these bytes without copying them, which is why the font takes bytes along
  // with the face. The index selects one face of a collection file.
  if (FT_New_Memory_Face(library_->ft, bytes->Data(), static_cast<FT_Long>(bytes->Size()),
                         file.index, &face) != 0)
    return nullptr;
  if ((face->face_flags & FT_FACE_FLAG_SCALABLE) == 0) {
    // No font owns the face yet, so it is closed by hand; from the return below, FreeTypeFont
    // closes it.
    FT_Done_Face(face);
    return nullptr;
  }
  return std::make_unique<FreeTypeFont>(library_, std::move(bytes), face, codec_, logFont);
}

}  // namespace quill::platform
