#include "text/glyph_masks.h"

#include <algorithm>
#include <cstring>

namespace quill {
namespace {

// Pixel (x, y), y from the top, of a bottom-up surface; none outside it.
std::uint8_t* PixelAt(DCDC& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.SurfaceWidth() || y >= s.SurfaceHeight() || s.Bits() == nullptr)
    return nullptr;
  return s.Bits() + s.View().Offset(x, y);
}
const std::uint8_t* PixelAt(const DCDC& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.SurfaceWidth() || y >= s.SurfaceHeight() || s.Bits() == nullptr)
    return nullptr;
  return s.Bits() + s.View().Offset(x, y);
}

bool Holds(const std::uint8_t* px, COLORREF c) {
  return px != nullptr && px[0] == ColourChannel(c, 0) && px[1] == ColourChannel(c, 1) &&
         px[2] == ColourChannel(c, 2);
}

}  // namespace

void FillBox(DCDC& s, int w, int h, COLORREF c) {
  w = std::min(w, s.SurfaceWidth());
  h = std::min(h, s.SurfaceHeight());
  if (w <= 0 || h <= 0)
    return;
  const std::uint8_t px[3] = {ColourChannel(c, 0), ColourChannel(c, 1), ColourChannel(c, 2)};
  std::uint8_t* row = PixelAt(s, 0, 0);
  for (int x = 0; x < w; ++x)
    std::memcpy(row + x * 3, px, 3);
  const std::size_t rowBytes = static_cast<std::size_t>(s.SurfaceWidth()) * 3;
  for (int y = 1; y < h; ++y)
    std::memcpy(row - y * rowBytes, row, static_cast<std::size_t>(w) * 3);
}

void DarkenRect(DCDC& renderer, int x, int y, int w, int h) {
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + w, renderer.SurfaceWidth());
  const int y0 = std::max(y, 0);
  const int y1 = std::min(y + h, renderer.SurfaceHeight());
  for (int row = y0; row < y1; ++row) {
    std::uint8_t* px = PixelAt(renderer, x0, row);
    for (int i = 0; i < (x1 - x0) * 3; ++i)
      px[i] = static_cast<std::uint8_t>(px[i] >> 1);
  }
}

void BuildGlyphMask(const DCDC& work, int boxW, int boxH, COLORREF colour,
                    std::vector<std::uint8_t>& mask) {
  for (int r = 0; r < boxH; ++r) {
    for (int x = 0; x < boxW; ++x)
      mask[static_cast<std::size_t>(r) * boxW + x] = Holds(PixelAt(work, x, boxH - 1 - r), colour);
  }
}

void BuildCoverageMask(const DCDC& work, int boxW, int boxH, COLORREF colour,
                       std::vector<std::uint8_t>& mask) {
  // Row by row over the 4× box: each work row adds its pixels of the colour to the counts of the
  // output row it belongs to. Pixels off the surface count as not holding the colour.
  std::fill(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(boxW) * boxH, 0);
  const std::uint8_t* bits = work.Bits();
  if (bits == nullptr)
    return;
  const std::uint8_t c0 = ColourChannel(colour, 0);
  const std::uint8_t c1 = ColourChannel(colour, 1);
  const std::uint8_t c2 = ColourChannel(colour, 2);
  const int columns = std::min(4 * boxW, work.SurfaceWidth());
  const int rows = std::min(4 * boxH, work.SurfaceHeight());
  for (int sy = 0; sy < rows; ++sy) {
    // Work row sy (from the top) belongs to output row sy / 4 from the top, mask row from the foot.
    std::uint8_t* out = mask.data() + static_cast<std::size_t>(boxH - 1 - sy / 4) * boxW;
    const std::uint8_t* px = bits + work.View().Offset(0, sy);
    for (int sx = 0; sx < columns; ++sx, px += 3)
      out[sx >> 2] += static_cast<std::uint8_t>(px[0] == c0 && px[1] == c1 && px[2] == c2);
  }
}

}  // namespace quill
