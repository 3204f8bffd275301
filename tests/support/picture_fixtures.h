// Pictures and renderers for the compositor's tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "graphics/c_draw.h"

namespace quill::test {

struct Pixel {
  std::array<std::uint8_t, 3> colour{};  // blue, green, red
  std::array<std::uint8_t, 3> alpha{};
  std::uint8_t opaque = 0;
  std::uint8_t blend = 0;
};

// A w × h picture with all four planes and the given flags, numbered 1; fill(column, row from
// the top) gives each pixel.
PicturePtr MakePicture(int w, int h, std::uint8_t flags,
                       const std::function<Pixel(int column, int row)>& fill);

// A w × h picture of one colour (blue, green, red) and no flags, numbered number.
PicturePtr SolidPicture(int w, int h, std::array<std::uint8_t, 3> bgr, int number);

// A colour-only picture of w × h at (x, y), as the renderer's snapshots are.
PicturePtr SnapshotPicture(int x, int y, int w, int h);
// Gives draw two snapshots of w × h at (x, y), before and after, and returns them to be painted.
struct Snapshots {
  PicturePtr before;
  PicturePtr after;
};
Snapshots GiveSnapshots(CDraw& draw, int x, int y, int w, int h);

// The draws that follow are grey (on) or not, as on a layer the grey layers take in.
void DrawGrey(CDraw& draw, bool on);

// A renderer with a back buffer of w × h filled with a colour.
void MakeSurface(CDraw& draw, int w, int h, int layers, COLORREF background);

// Pixel (x, y) of the back buffer (y from the top): blue, green, red.
std::array<std::uint8_t, 3> BackPixel(const CDraw& draw, int x, int y);
void SetBackPixel(CDraw& draw, int x, int y, std::array<std::uint8_t, 3> bgr);
// The same pixel as 0xRRGGBB.
std::uint32_t BackColour(const CDraw& draw, int x, int y);
// Paints the back buffer with a pattern that tells every pixel apart.
void FillPattern(CDraw& draw);

}  // namespace quill::test
