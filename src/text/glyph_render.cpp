// Glyph drawing: the plain and anti-aliased passes, their masks and the blends.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "text/c_text_win.h"
#include "text/character_class.h"
#include "text/glyph_masks.h"

namespace quill {
namespace {

// Full white has no room to fade, so both blend routines switch the gradient off for this colour.
constexpr COLORREF kWhite = 0xFFFFFF;

// One row r (from the foot) of a glyph box at (left, y): the mask row, the back-buffer row
// shifted so that dst + 3x is box column x, and the columns that lie on the surface.
struct MaskRow {
  const std::uint8_t* mask = nullptr;
  std::uint8_t* dst = nullptr;
  int x0 = 0;
  int x1 = 0;
  // A row off the surface leaves x0 and x1 at 0, so the callers' column loops do nothing and never
  // touch the null pointers. The mask is only pointed at and must outlive the row.
  MaskRow(DCDC& s, const std::vector<std::uint8_t>& m, int boxW, int r, int left, int y) {
    if (y < 0 || y >= s.SurfaceHeight() || s.Bits() == nullptr)
      return;
    mask = m.data() + static_cast<std::size_t>(r) * boxW;
    // With left = -3, x0 is 3 and dst is the surface's column 0, so At(5) lies 6 bytes further on.
    x0 = std::max(0, -left);
    x1 = std::min(boxW, s.SurfaceWidth() - left);
    if (x0 < x1)
      dst = s.Bits() + s.View().Offset(left + x0, y);
  }
  // The back-buffer pixel under box column x (x0 <= x < x1).
  std::uint8_t* At(int x) const { return dst + 3 * (x - x0); }
};

// The white table: v moved 1/8 toward 255.
constexpr std::uint8_t WhiteStep(int v) {
  // Integer division by 256 rounds down: 0 gives 31, 128 gives 143, and values from 248 up stay
  // where they are.
  return static_cast<std::uint8_t>((224 * v + 32 * 255) >> 8);
}

// Row colours of the gradient: the text colour at the foot, each channel moving toward white by
// (255 − channel) / ⌊0.8 h⌋ per row while it stays below 255.
struct Gradient {
  double channel[3];
  double step[3];
  Gradient(COLORREF colour, int h) {
    // For h = 24 this is 19 rows; a channel of 65 then climbs by 190 / 19 = 10 a row.
    const int rows = static_cast<int>(std::floor(0.8 * h));
    for (int i = 0; i < 3; ++i) {
      channel[i] = ColourChannel(colour, i);
      // A glyph too small for a gradient keeps its colour.
      step[i] = rows > 0 ? (255.0 - channel[i]) / rows : 0.0;
    }
  }
  void NextRow() {
    for (int i = 0; i < 3; ++i) {
      // A step that would reach 255 is left out, so the channel of 65 stops at 245.
      if (channel[i] + step[i] < 255.0)
        channel[i] += step[i];
    }
  }
  std::uint8_t Byte(int i) const { return static_cast<std::uint8_t>(channel[i]); }
};

}  // namespace

// Decodes the two bytes in place, so the caller's pair holds the plain character afterwards; a
// second call on the same bytes would turn them back.
void CTextWin::DrawChar(DCDC& renderer, std::uint8_t* pair, int plainOnly) {
  pair[0] ^= keyByte;
  // The sum wraps to 8 bits before the XOR.
  pair[1] ^= static_cast<std::uint8_t>(keyByte + textKeyTerm);
  DrawClearChar(renderer, pair[0] * 256u + pair[1], plainOnly);
}

void CTextWin::DrawClearChar(DCDC& renderer, unsigned code, int plainOnly) {
  if (options_.antiAlias == 1 && plainOnly == 0)
    DrawCharSmooth(renderer, code);
  else
    DrawCharPlain(renderer, code);
}

// The copies of the glyph that make up one pass, in work-surface pixels, which for the smooth
// passes are quarter pixels of the output. With weightStep 2 the plain body lands at x = 0 and 1,
// and the plain shadow at (2, 2) and (3, 2).
std::vector<std::array<int, 2>> CTextWin::PassOffsets(int cache) const {
  const int n = weightStep;
  std::vector<std::array<int, 2>> offsets;
  switch (cache) {
    case kPlainOutline:
      return {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    case kSmoothOutline:
      return {{5, 5}};
    case kPlainShadow:
    case kSmoothShadow:
      // A weight step of 0 gives no copies here, so the shadow mask stays empty.
      for (int g = 0; g < n; ++g)
        offsets.push_back(cache == kPlainShadow ? std::array{n + g, n} : std::array{n + g + 2, 2});
      return offsets;
    default:
      // N one-pixel copies make the weight; a weight step of 0 still draws the glyph once.
      for (int g = 0; g < std::max(n, 1); ++g)
        offsets.push_back({g, 0});
      return offsets;
  }
}

// Draws the pass on the work surface in one colour over its complement, which differs in every
// channel, then records where exactly that colour stands. The mask holds no colour, so a cached
// one serves any later colour. The result refers into the cache entry.
const std::vector<std::uint8_t>& CTextWin::GlyphMask(int cache, unsigned code, platform::Font& font,
                                                     COLORREF colour) {
  const int boxW = weightStep + metrics_.charWidth;
  const int boxH = metrics_.charHeight;
  const std::size_t size = static_cast<std::size_t>(boxW) * boxH;
  // The size test rejects a mask made for a box of another size, but it can't notice a changed
  // font with equal measurements.
  if (GlyphCacheEntry* hit = FindGlyph(code, cache); hit != nullptr && hit->mask.size() == size)
    return hit->mask;
  // This depends on the order of the cache indices: those up to kSmoothOutline are drawn at four
  // times the size.
  const bool smooth = cache <= kSmoothOutline;
  const int scale = smooth ? 4 : 1;
  DCDC& work = workSurfaces[1];
  // Only the box is read back, so only the box is cleared.
  FillBox(work, scale * boxW, scale * boxH, ~colour & 0xFFFFFF);
  const char text[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const platform::TextSurface surface{work.Bits(), work.SurfaceWidth(), work.SurfaceHeight()};
  for (const auto& [dx, dy] : PassOffsets(cache))
    font.TextOut(surface, dx, dy, std::string_view(text, 2), colour);
  // The mask builders write by index, so the entry's mask must already hold size bytes.
  GlyphCacheEntry& entry = AddGlyph(code, size, cache);
  if (!smooth) {
    BuildGlyphMask(work, boxW, boxH, colour, entry.mask);
    return entry.mask;
  }
  BuildCoverageMask(work, boxW, boxH, colour, entry.mask);
  return entry.mask;
}

void CTextWin::BlitGlyphMask(DCDC& renderer, int left, int top,
                             const std::vector<std::uint8_t>& mask, int boxW, int boxH,
                             COLORREF colour, bool gradient) {
  const bool fade = gradient && colour != kWhite;
  Gradient g(colour, boxH);
  // With boxH = 24, rows 0 to 18 from the foot take the gradient and 19 to 23 are white.
  const int rows = static_cast<int>(std::floor(0.8 * boxH));
  for (int r = 0; r < boxH; ++r) {
    std::uint8_t px[3] = {ColourChannel(colour, 0), ColourChannel(colour, 1),
                          ColourChannel(colour, 2)};
    if (fade) {
      for (int i = 0; i < 3; ++i)
        px[i] = r < rows ? g.Byte(i) : 255;
      // Advances for clipped rows too, so a glyph partly off the surface keeps the colours of its
      // visible rows.
      g.NextRow();
    }
    const MaskRow row(renderer, mask, boxW, r, left, top + boxH - 1 - r);
    for (int x = row.x0; x < row.x1; ++x) {
      if (row.mask[x] != 0)
        std::memcpy(row.At(x), px, 3);
    }
  }
}

// Coverage n from 1 to 16 sets how many blending steps a pixel takes from its present value; from
// threshold on it simply gets the full colour.
void CTextWin::BlendGlyphSmooth(DCDC& renderer, int left, int top,
                                const std::vector<std::uint8_t>& mask, int boxW, int boxH,
                                COLORREF colour, int tableBase, int threshold, bool gradient) {
  const bool fade = gradient && colour != kWhite;
  // Three quarters of the height, rounded up: 18 rows for 24. The gradient's step still comes from
  // its own 0.8 h.
  const int band = (3 * boxH + 3) / 4;
  Gradient g(colour, boxH);
  for (int r = 0; r < boxH; ++r) {
    const MaskRow row(renderer, mask, boxW, r, left, top + boxH - 1 - r);
    const bool inBand = fade && r < band;
    std::uint8_t full[3];
    for (int i = 0; i < 3; ++i)
      full[i] = !fade ? ColourChannel(colour, i) : inBand ? g.Byte(i) : 255;
    for (int x = row.x0; x < row.x1; ++x) {
      const int n = row.mask[x];
      if (n == 0)
        continue;
      std::uint8_t* d = row.At(x);
      if (n >= threshold) {
        std::memcpy(d, full, 3);
        continue;
      }
      for (int i = 0; i < 3; ++i) {
        int v = d[i];
        if (!fade) {
          // A tableBase of 0 picks the text colour's table and 3 the edge colour's, in the order
          // BuildColorTables passes them.
          v = colourTables_.Steps(tableBase / 3, n, i, v);
        } else if (inBand) {
          const double s = g.step[i];
          for (int k = 0; k < n; ++k) {
            const double wv = WhiteStep(v);
            // Each step lightens first, then moves by s toward or away from the row colour. With s
            // = 10 and a row colour of 65, a pixel of 0 becomes 41, then 57.
            const double next = wv + s >= g.channel[i] ? wv - s : wv + s;
            v = static_cast<int>(std::clamp(next, 0.0, 255.0));
          }
        } else {
          for (int k = 0; k < n; ++k)
            v = WhiteStep(v);
        }
        d[i] = static_cast<std::uint8_t>(v);
      }
    }
    if (inBand)
      g.NextRow();
  }
}

// Text that appears at once gathers its glyphs into one growing rectangle; timed typing keeps just
// the latest glyph's.
void CTextWin::ExtendChangedRect() {
  const int n = weightStep;
  const platform::Rect box{page.penX - 1, page.penY, page.penX + 2 * n + metrics_.charWidth,
                           page.penY + metrics_.charHeight};
  if (speed_.instant != 0 || skip != 0 || redraw != 0 || speed_.ms == 0) {
    platform::Rect r = platform::UnionRect(changedRect, box);
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, page.areaRight + metrics_.charWidth);
    r.bottom = std::min(r.bottom, page.areaBottom);
    changedRect = r;
  } else {
    changedRect = {page.penX, page.penY, page.penX + 2 * n + metrics_.charWidth,
                   page.penY + metrics_.charHeight};
  }
}

// The order matters: darkening works on the background, the edge covers that, and the body goes on
// top. Outline wins when shadow is set too. Without a usable font or size nothing is drawn, yet
// the changed rectangle still moves on.
void CTextWin::DrawCharPlain(DCDC& renderer, unsigned code) {
  const int w = metrics_.charWidth;
  const int h = metrics_.charHeight;
  platform::Font* font = classFonts[CharacterClass(code)].get();
  if (font != nullptr && w > 0 && h > 0 && weightStep >= 0) {
    const int boxW = weightStep + w;
    // This halves what is already there, so drawing a glyph again over an unrestored background
    // darkens it again.
    if (options_.darken == 1)
      DarkenRect(renderer, page.penX, page.penY, w + metrics_.advanceExtra, h);
    if (options_.outline == 1)
      BlitGlyphMask(renderer, page.penX, page.penY,
                    GlyphMask(kPlainOutline, code, *font, options_.edgeColour), boxW, h,
                    options_.edgeColour, false);
    else if (options_.shadow == 1)
      BlitGlyphMask(renderer, page.penX, page.penY,
                    GlyphMask(kPlainShadow, code, *font, options_.edgeColour), boxW, h,
                    options_.edgeColour, false);
    BlitGlyphMask(renderer, page.penX, page.penY,
                  GlyphMask(kPlainBody, code, *font, options_.textColour), boxW, h,
                  options_.textColour, true);
  }
  ExtendChangedRect();
}

void CTextWin::DrawCharSmooth(DCDC& renderer, unsigned code) {
  const int w = metrics_.charWidth;
  const int h = metrics_.charHeight;
  platform::Font* font = smoothFonts[CharacterClass(code)].get();
  if (font != nullptr && w > 0 && h > 0 && weightStep >= 0) {
    const int boxW = weightStep + w;
    if (options_.darken == 1)
      DarkenRect(renderer, page.penX, page.penY, w + metrics_.advanceExtra, h);
    if (options_.outline == 1)
      BlendGlyphSmooth(renderer, page.penX, page.penY,
                       GlyphMask(kSmoothOutline, code, *font, options_.edgeColour), boxW, h,
                       options_.edgeColour, 3, 16, false);
    else if (options_.shadow == 1)
      BlendGlyphSmooth(renderer, page.penX, page.penY,
                       GlyphMask(kSmoothShadow, code, *font, options_.edgeColour), boxW, h,
                       options_.edgeColour, 3, 16, false);
    // Outlined text in the hover colour is filled from half coverage on, 8 of 16 samples, which
    // makes its strokes heavier.
    const int threshold =
        (options_.outline == 1 && options_.textColour == itemColours_.hoverColour) ? 8 : 16;
    BlendGlyphSmooth(renderer, page.penX, page.penY,
                     GlyphMask(kSmoothBody, code, *font, options_.textColour), boxW, h,
                     options_.textColour, 0, threshold, true);
  }
  ExtendChangedRect();
}

// Each pass has its own cache, so a character's body and edge masks don't displace each other.
GlyphCacheEntry* CTextWin::FindGlyph(unsigned code, int cache) {
  return glyphCaches[cache].Find(code);
}

GlyphCacheEntry& CTextWin::AddGlyph(unsigned code, std::size_t size, int cache) {
  return glyphCaches[cache].Add(code, size);
}

// Needed when a font changes but the box size doesn't, since lookups compare only code, pass and
// mask size.
void CTextWin::ClearGlyphCaches() {
  for (GlyphCache& c : glyphCaches)
    c.Clear();
}

// Must follow a change of either colour, because blends without a gradient read these tables.
void CTextWin::BuildColorTables() {
  colourTables_.Build(options_.textColour, options_.edgeColour);
}

}  // namespace quill
