/*
 * Builds small pictures pixel by pixel and sets up renderers whose back buffer tests can read and
 * paint directly. Picture planes are indexed here by hand, bottom row first, whereas the back
 * buffer is reached through the view's Offset; both helpers let callers count rows from the top.
 */
#include "support/picture_fixtures.h"

#include <cstring>

namespace quill::test {

PicturePtr MakePicture(int w, int h, std::uint8_t flags,
                       const std::function<Pixel(int column, int row)>& fill) {
  PicturePtr p = CPicture::Create();
  p->Allocate(0, 0, w, h);
  p->number = 1;
  p->flags = flags;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const Pixel px = fill(column, row);
      // The planes start with the bottom row: in a picture 4 wide and 3 high, column 1 of the top
      // row is index (3 - 1 - 0) * 4 + 1 = 9. Colour and alpha take three bytes per index, the two
      // flag planes one.
      const std::size_t i = static_cast<std::size_t>(h - 1 - row) * w + column;
      std::memcpy(p->colourPlane.data() + 3 * i, px.colour.data(), 3);
      std::memcpy(p->alphaPlane.data() + 3 * i, px.alpha.data(), 3);
      p->opaqueFlags.data()[i] = px.opaque;
      p->blendFlags.data()[i] = px.blend;
    }
  }
  return p;
}

PicturePtr SolidPicture(int w, int h, std::array<std::uint8_t, 3> bgr, int number) {
  // Only the colour is given, so alpha, opaque and blend stay zero.
  PicturePtr p = MakePicture(w, h, 0, [&](int, int) { return Pixel{bgr}; });
  p->number = number;
  return p;
}

PicturePtr SnapshotPicture(int x, int y, int w, int h) {
  PicturePtr p = CPicture::Create();
  p->colourOnly = 1;
  p->Allocate(x, y, w, h);
  return p;
}

Snapshots GiveSnapshots(CDraw& draw, int x, int y, int w, int h) {
  Snapshots s{SnapshotPicture(x, y, w, h), SnapshotPicture(x, y, w, h)};
  draw.SetSnapshots(s.before, s.after);
  return s;
}

void DrawGrey(CDraw& draw, bool on) {
  // The limit is set before number 0 is selected: a limit of 0 takes it in, -1 lies below it.
  draw.SetGrayscaleLimit(on ? 0 : -1);
  draw.SelectGrayscale(0);
}

void MakeSurface(CDraw& draw, int w, int h, int layers, COLORREF background) {
  draw.SetBackgroundColour(background);
  draw.CreateSurface(w, h, 0, layers);
}

std::array<std::uint8_t, 3> BackPixel(const CDraw& draw, int x, int y) {
  const std::uint8_t* p = draw.Bits() + draw.View().Offset(x, y);
  return {p[0], p[1], p[2]};
}

void SetBackPixel(CDraw& draw, int x, int y, std::array<std::uint8_t, 3> bgr) {
  std::memcpy(draw.Bits() + draw.View().Offset(x, y), bgr.data(), 3);
}

std::uint32_t BackColour(const CDraw& draw, int x, int y) {
  const std::array<std::uint8_t, 3> p = BackPixel(draw, x, y);
  // The bytes lie blue first, so {0x10, 0x20, 0x30} becomes 0x302010.
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

void FillPattern(CDraw& draw) {
  for (int y = 0; y < draw.Height(); ++y) {
    for (int x = 0; x < draw.Width(); ++x) {
      std::uint8_t* p = draw.Bits() + draw.View().Offset(x, y);
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      // The third byte holds what the first two lose: x = 700, y = 300 gives 188, 44 and 2 | 1 <<
      // 4 = 18. Pixels stay distinct while both coordinates are below 4096.
      p[2] = static_cast<std::uint8_t>(x >> 8 | (y >> 8) << 4);
    }
  }
}

}  // namespace quill::test
