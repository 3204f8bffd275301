/*
 * Compares what CDraw redraws with a slow per-pixel model of the same sprites. Scene supplies the
 * sprites and Reference composes them layer by layer, while the tests list them in a CDraw, fill
 * the back buffer with a marker colour and redraw the screen or a rectangle. Pixels inside the
 * redrawn area must equal the model and pixels outside must still hold the marker. The later tests
 * add an opaque cover, to show that sprites passed over beneath it change no visible pixel.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using Bgr = std::array<std::uint8_t, 3>;
using test::Pixel;

constexpr int kW = 48;
constexpr int kH = 32;

struct Placed {
  PicturePtr picture;
  int x, y, layer;
};

// A scene of overlapping sprites of every drawing kind on three layers.
std::vector<Placed> Scene() {
  // The factors keep the gradients within a byte: 29 × 8 = 232 across and 19 × 12 = 228 down.
  auto opaque = test::MakePicture(30, 20, 0, [](int c, int r) {
    return Pixel{{static_cast<std::uint8_t>(c * 8), static_cast<std::uint8_t>(r * 12), 40}};
  });
  auto masked = test::MakePicture(20, 20, 3, [](int c, int r) {
    return Pixel{{200, static_cast<std::uint8_t>(c * 10), 10},
                 {},
                 static_cast<std::uint8_t>((c + r) % 3 != 0)};
  });
  // Holds three kinds of pixel: columns divisible by 5 are opaque, the others blend, except in
  // rows divisible by 4, where they leave what lies beneath. The middle alpha byte differs from
  // the outer two, so drawing that took a separate alpha for each colour would not match
  // Reference, which uses the third byte for all three.
  auto alpha = test::MakePicture(24, 16, 7, [](int c, int r) {
    const auto a = static_cast<std::uint8_t>(c * 11);
    return Pixel{{static_cast<std::uint8_t>(r * 15), 90, 250},
                 {a, static_cast<std::uint8_t>(255 - a), a},
                 static_cast<std::uint8_t>(c % 5 == 0),
                 static_cast<std::uint8_t>(c % 5 != 0 && r % 4 != 0)};
  });
  auto screen = test::MakePicture(16, 30, 3, [](int c, int r) {
    return Pixel{{100, 100, static_cast<std::uint8_t>(r * 8)}, {}, 1};
  });
  screen->compositeMode = 2;
  // The first sprite hangs off the top-left corner and the last two off the right and bottom
  // edges, so clipping is tested too. The masked picture is listed twice, so its position has to
  // come from the sprite being drawn.
  return {{opaque, -6, -4, 0},
          {masked, 20, 8, 1},
          {alpha, 12, 10, 1},
          {screen, 36, 6, 2},
          {masked, 34, 20, 2}};
}

// The straightforward composition: every pixel by the rules, sprite by sprite, in layer order.
std::vector<Bgr> Reference(const std::vector<Placed>& scene, Bgr background) {
  std::vector<Bgr> out(kW * kH, background);
  // Within a layer the order of the scene decides, so a later entry covers an earlier one on the
  // same layer.
  for (int layer = 0; layer < 3; ++layer) {
    for (const Placed& s : scene) {
      if (s.layer != layer)
        continue;
      const CPicture& p = *s.picture;
      for (int r = 0; r < p.height; ++r) {
        for (int c = 0; c < p.width; ++c) {
          const int x = s.x + c;
          const int y = s.y + r;
          if (x < 0 || y < 0 || x >= kW || y >= kH)
            continue;
          // The planes store the bottom row first. In the 30×20 picture the top-left pixel is
          // therefore at index 19 × 30 = 570, and its colour at byte 1710.
          const std::size_t i = static_cast<std::size_t>(p.height - 1 - r) * p.width + c;
          const std::uint8_t* col = p.colourPlane.data() + 3 * i;
          const std::uint8_t* a = p.alphaPlane.data() + 3 * i;
          Bgr& d = out[static_cast<std::size_t>(y) * kW + x];
          for (int k = 0; k < 3; ++k) {
            int v = d[k];
            if (p.flags == 0) {
              // Screen mode lightens: colour 100 over 32 gives 255 - ((155 × 223) >> 8) = 255 -
              // 135 = 120.
              v = p.compositeMode == 2 ? 255 - (((255 - col[k]) * (255 - v)) >> 8) : col[k];
            } else if (p.flags == 3 && p.opaqueFlags.data()[i] != 0) {
              // The blend flag is tested before the opaque flag, so a pixel with both set is
              // blended.
              v = p.compositeMode == 2 ? 255 - (((255 - col[k]) * (255 - v)) >> 8) : col[k];
            } else if (p.flags == 7 && p.blendFlags.data()[i] != 0) {
              // The difference can be negative, and the shift then rounds down: colour 15 over 32
              // with alpha 66 gives 32 + (-1122 >> 8) = 32 - 5 = 27. Dividing by 256 would give 28
              // and differ by one.
              v = v + (((col[k] - v) * a[2]) >> 8);
            } else if (p.flags == 7 && p.opaqueFlags.data()[i] != 0) {
              v = col[k];
            }
            d[k] = static_cast<std::uint8_t>(v);
          }
        }
      }
    }
  }
  return out;
}

class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::MakeSurface(draw, kW, kH, 3, 0x203040);
    scene = Scene();
    int n = 100;
    for (const Placed& s : scene)
      draw.AddSprite(s.picture, n++, s.x, s.y, s.layer, -1, 1, -1, -1);
    // The surface colour 0x203040 lies in the buffer as the bytes 0x20, 0x30, 0x40, in the order
    // Bgr holds them.
    reference = Reference(scene, {0x20, 0x30, 0x40});
  }
  void Scribble() {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x)
        test::SetBackPixel(draw, x, y, {1, 2, 3});
    }
  }
  CDraw draw;
  std::vector<Placed> scene;
  std::vector<Bgr> reference;
};

TEST_F(RedrawTest, TheWholeScreenMatchesTheReference) {
  draw.RedrawAll();
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(test::BackPixel(draw, x, y), reference[y * kW + x]) << x << "," << y;
  }
}

TEST_F(RedrawTest, ADirtyRectangleIsRedrawnAloneOverOverlappingSprites) {
  // One rectangle is inside the screen, two reach past its edges, one is empty and one has its
  // right and bottom before its left and top. For the last two no pixel counts as inside, so the
  // whole marker must survive.
  const Rect rects[] = {
      {15, 9, 30, 25}, {-5, -5, 8, 40}, {40, 0, 60, 10}, {0, 0, 0, 0}, {20, 20, 10, 10}};
  for (const Rect& r : rects) {
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    Scribble();
    draw.RedrawRect(r);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        ASSERT_EQ(test::BackPixel(draw, x, y), (inside ? reference[y * kW + x] : Bgr{1, 2, 3}))
            << x << "," << y;
      }
    }
    // The rectangle does not stay: a whole redraw after it draws the whole screen.
    draw.RedrawAll();
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(test::BackPixel(draw, x, y), reference[y * kW + x]) << x << "," << y;
    }
  }
}

TEST_F(RedrawTest, APictureAreaOffScreenRedrawsOnlyItsVisiblePart) {
  Scribble();
  CPicture area;
  // The area spans -10 to 10 across and -10 to 5 down, which leaves 10 × 5 pixels on screen.
  area.Allocate(-10, -10, 20, 15);
  draw.RedrawPictureArea(area);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool inside = x < 10 && y < 5;
      ASSERT_EQ(test::BackPixel(draw, x, y), (inside ? reference[y * kW + x] : Bgr{1, 2, 3}));
    }
  }
}

TEST_F(RedrawTest, APictureThatKeepsItsOwnRectangleIsDrawnWhole) {
  draw.ClearDisplayList();
  PicturePtr p = test::MakePicture(8, 8, 0, [](int, int) { return Pixel{{9, 9, 9}}; });
  p->keepsOwnRect = 1;
  p->PlaceAt(4, 4);
  draw.AddSprite(p, 5, 40, 40, 0, -1, 1, -1, -1);  // the picture stays where it is
  Scribble();
  // The picture covers 4 to 11 both ways, so (11, 11) is drawn although the rectangle ends at 6.
  // Such a picture is clipped to its own rectangle instead of the dirty one.
  draw.RedrawRect({0, 0, 6, 6});
  EXPECT_EQ(test::BackPixel(draw, 11, 11), (Bgr{9, 9, 9}));
  EXPECT_EQ(test::BackPixel(draw, 12, 12), (Bgr{1, 2, 3}));
  EXPECT_EQ(test::BackPixel(draw, 3, 3), (Bgr{0x20, 0x30, 0x40}));
}

TEST(RedrawOcclusionTest, WhatAnOpaqueCoverHidesMatchesTheReference) {
  // Covers the walk may pass over the background and sprites beneath, and look-alikes it may not.
  struct Cover {
    const char* what;
    Rect at;
    int layer, mode;
    bool hidden;
  };
  const Cover covers[] = {
      {"the whole screen", {-2, -2, kW + 2, kH + 2}, 1, 0, false},
      {"the whole screen in screen mode", {-2, -2, kW + 2, kH + 2}, 1, 2, false},
      {"the whole screen on a hidden layer", {-2, -2, kW + 2, kH + 2}, 1, 0, true},
      {"part of the screen", {10, 6, 40, 26}, 1, 0, false},
      {"the whole screen under the top layer", {0, 0, kW, kH}, 2, 0, false},
  };
  // Against the partial cover at (10, 6) to (40, 26), these lie wholly inside it, across its edge,
  // all around it and wholly clear of it.
  const Rect redraws[] = {{12, 8, 30, 20}, {5, 2, 20, 30}, {0, 0, kW, kH}, {41, 27, 48, 32}};
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.what);
    std::vector<Placed> scene = Scene();
    auto cover = test::MakePicture(c.at.Width(), c.at.Height(), 0, [](int col, int row) {
      return Pixel{{static_cast<std::uint8_t>(col * 5), 77, static_cast<std::uint8_t>(row * 9)}};
    });
    cover->compositeMode = c.mode;
    std::vector<Placed> withCover = scene;
    withCover.push_back({cover, c.at.left, c.at.top, c.layer});
    std::vector<Placed> shown;
    // Reference knows nothing of hidden layers, so the whole layer is left out here, the scene's
    // own sprites on it included. The CDraw below still gets them all and has to skip them itself.
    for (const Placed& s : withCover) {
      if (!c.hidden || s.layer != c.layer)
        shown.push_back(s);
    }
    const std::vector<Bgr> reference = Reference(shown, {0x20, 0x30, 0x40});
    CDraw draw;
    test::MakeSurface(draw, kW, kH, 3, 0x203040);
    int n = 100;
    for (const Placed& s : withCover)
      draw.AddSprite(s.picture, n++, s.x, s.y, s.layer, -1, 1, -1, -1);
    if (c.hidden) {
      draw.SetHiddenLayers({c.layer});
      draw.SetLayerFilter(1);
    }
    // Step -1 stands for RedrawAll. The cast matters: compared with the unsigned std::size, -1
    // would turn into a huge number and the loop would never run.
    for (int step = -1; step < static_cast<int>(std::size(redraws)); ++step) {
      const Rect r = step < 0 ? Rect{0, 0, kW, kH} : redraws[step];
      SCOPED_TRACE(testing::Message() << "redraw " << step);
      // Marked afresh for each step, so that pixels left by the previous redraw cannot pass for
      // new ones.
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
          test::SetBackPixel(draw, x, y, {1, 2, 3});
      }
      if (step < 0)
        draw.RedrawAll();
      else
        draw.RedrawRect(r);
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
          const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
          ASSERT_EQ(test::BackPixel(draw, x, y), (inside ? reference[y * kW + x] : Bgr{1, 2, 3}))
              << x << "," << y;
        }
      }
    }
  }
}

TEST(RedrawOcclusionTest, APictureKeepingItsRectangleUnderACoverIsDrawnWhereTheCoverIsNot) {
  CDraw draw;
  test::MakeSurface(draw, kW, kH, 2, 0x203040);
  PicturePtr own = test::MakePicture(8, 8, 0, [](int, int) { return Pixel{{9, 9, 9}}; });
  own->keepsOwnRect = 1;
  own->PlaceAt(4, 4);
  PicturePtr hidden = test::MakePicture(4, 4, 0, [](int, int) { return Pixel{{5, 5, 5}}; });
  hidden->keepsOwnRect = 1;
  hidden->PlaceAt(1, 1);
  PicturePtr cover = test::MakePicture(20, 20, 0, [](int, int) { return Pixel{{7, 7, 7}}; });
  draw.AddSprite(own, 5, 40, 40, 0, -1, 1, -1, -1);
  draw.AddSprite(hidden, 6, 40, 40, 0, -1, 1, -1, -1);
  draw.AddSprite(cover, 7, 0, 0, 1, -1, 1, -1, -1);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      test::SetBackPixel(draw, x, y, {1, 2, 3});
  }
  // The own picture is drawn out to (11, 11), but the cover only inside the rectangle. So (5, 5)
  // shows the cover, while (6, 6), which the cover also spans, keeps the picture's colour.
  draw.RedrawRect({0, 0, 6, 6});
  EXPECT_EQ(test::BackPixel(draw, 11, 11), (Bgr{9, 9, 9}));
  EXPECT_EQ(test::BackPixel(draw, 5, 5), (Bgr{7, 7, 7}));
  EXPECT_EQ(test::BackPixel(draw, 3, 3), (Bgr{7, 7, 7}));
  EXPECT_EQ(test::BackPixel(draw, 6, 6), (Bgr{9, 9, 9}));
  EXPECT_EQ(test::BackPixel(draw, 7, 3), (Bgr{1, 2, 3}));
  // Passed over beneath the cover, the picture is left as its draw leaves it.
  EXPECT_EQ(hidden->clipActive, 1);
  // The full 4×4 rectangle at (1, 1), just as if the picture had been drawn.
  EXPECT_EQ(hidden->drawRect, (Rect{1, 1, 5, 5}));
  EXPECT_EQ(own->clipActive, 1);
}

}  // namespace
}  // namespace quill
