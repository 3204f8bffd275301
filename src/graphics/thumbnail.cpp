// The small picture of the screen that a save image carries: a smoothed 1/8 reduction, one
// output pixel per 8×8 block. Every row of a block contributes with halving weights (the top
// rows the most), together with the column at the block's left edge sampled above and below.
#include <algorithm>

#include "graphics/c_draw.h"

namespace quill {

void CDraw::MakeThumbnail() {
  // The surface as it stands: the game's screen, or any size a test makes.
  const int w = SurfaceWidth();
  const int h = SurfaceHeight();
  const std::uint8_t* screen = Bits();
  if (screen == nullptr || w <= 0 || h <= 0) {
    thumbnailBuffer.Free();
    return;
  }
  // A side that is not a multiple of 8 ends in a clipped block, which reads the screen's last
  // column or row in place of the missing ones.
  const int columns = (w + 7) / 8;
  const int rows = (h + 7) / 8;
  const std::int32_t n = 3 * columns * rows;
  thumbnailBuffer.SetCapacity(n);
  thumbnailBuffer.SetSize(n);
  std::uint8_t* out = thumbnailBuffer.data();

  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  // Pixel (x, y), rows counted from the bottom as the surface stores them.
  const auto at = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return screen + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
  };

  const std::uint8_t* seed = at(0, 7);
  for (int y0 = 0; y0 < h; y0 += 8) {
    // The column beside the block is sampled above it for A and below it for B, except where
    // that side leaves the screen: the top block row takes the rows below for A, the bottom
    // block row the rows above for B.
    const int aSide = y0 + 16 <= h ? 1 : -1;
    const int bSide = y0 >= 8 ? -1 : 1;
    for (int x0 = 0; x0 < w; x0 += 8) {
      int a[3] = {seed[0], seed[1], seed[2]};
      int b[3] = {seed[0], seed[1], seed[2]};
      for (int y = y0; y < y0 + 8; ++y) {
        int s[3] = {0, 0, 0};
        for (int x = x0; x < x0 + 8; ++x) {
          const std::uint8_t* p = at(x, y);
          for (int c = 0; c < 3; ++c)
            s[c] += p[c];
        }
        int aSum[3] = {s[0], s[1], s[2]};
        int bSum[3] = {s[0], s[1], s[2]};
        for (int k = 1; k <= 8; ++k) {
          const std::uint8_t* pa = at(x0, y + aSide * k);
          const std::uint8_t* pb = at(x0, y + bSide * k);
          for (int c = 0; c < 3; ++c) {
            aSum[c] += pa[c];
            bSum[c] += pb[c];
          }
        }
        for (int c = 0; c < 3; ++c) {
          a[c] = (a[c] + aSum[c] / 16) / 2;
          b[c] = (b[c] + bSum[c] / 16) / 2;
        }
      }
      for (int c = 0; c < 3; ++c)
        *out++ = static_cast<std::uint8_t>(a[c] + (((b[c] - a[c]) * 128) >> 8));
      seed = at(x0, y0 + 7);
    }
  }
}

}  // namespace quill
