/*
 * Draws small pictures onto a CDraw surface and compares the back buffer, byte for byte, with
 * results worked out by hand or by a plain per-pixel formula. The usual path is a fresh surface, a
 * picture from test::MakePicture with its flags and modes set, one draw call, then a read through
 * BackPixel or Bits. DrawPicture takes its mode, grey and alpha cut from picture and surface
 * state, so these are set before the call, while DrawWithBlend gets level and mode as arguments.
 * Pixels outside the picture are checked too, so a draw that spills over fails. The last tests
 * cover the lookup tables and the screen sizes a surface accepts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using test::Pixel;
using Bgr = std::array<std::uint8_t, 3>;

// One source pixel drawn over one destination pixel.
struct PixelCase {
  const char* what;
  // Chooses the planes the blit consults: 0 copies every pixel, 3 asks the opaque flag, and 7 asks
  // the blend flag with its alphas as well as the opaque flag. Values 1 and 5, which lack bit 1,
  // draw nothing.
  std::uint8_t flags;
  int mode;
  bool grey;
  // Goes into alphaCut. A nonzero cut is subtracted from the third alpha when the three alphas
  // differ. Equal alphas are used unchanged.
  std::uint8_t cut;
  Pixel source;
  Bgr destination;
  Bgr expected;
};

// The defaults leave both flags clear, so a pixel built from a colour alone is drawn with flags 0
// but skipped with flags 3 or 7.
Pixel Px(Bgr colour, Bgr alpha = {}, std::uint8_t opaque = 0, std::uint8_t blend = 0) {
  return {colour, alpha, opaque, blend};
}

TEST(BlitTest, EveryBlitCombinesSourceAndDestinationByItsRules) {
  // Products are shifted right by 8 rather than divided by 255, so results fall slightly short:
  // multiply gives 255 * 255 >> 8 = 254. Screen of 100 over 100 is 255 - (155 * 155 >> 8) = 162.
  // Grey is the truncated mean, (10 + 20 + 31) / 3 = 20. With a cut of 64, a third alpha of 100
  // becomes 36 and 255 * 36 >> 8 = 35, while a third alpha of 40 drops below zero and leaves the
  // destination alone. Plain alpha copies use the third alpha for all channels; screen and grey
  // use one alpha per channel.
  const PixelCase cases[] = {
      {"opaque copy", 0, 0, false, 0, Px({10, 20, 30}), {100, 100, 100}, {10, 20, 30}},
      {"opaque mode 1", 0, 1, false, 0, Px({200, 50, 0}), {100, 100, 255}, {255, 131, 255}},
      {"opaque screen", 0, 2, false, 0, Px({100, 0, 255}), {100, 50, 7}, {162, 51, 255}},
      {"opaque multiply", 0, 3, false, 0, Px({255, 128, 10}), {255, 128, 10}, {254, 64, 0}},
      {"opaque unknown mode", 0, 4, false, 0, Px({1, 2, 3}), {9, 9, 9}, {9, 9, 9}},
      {"opaque grey ignores the mode", 0, 3, true, 0, Px({10, 20, 31}), {9, 9, 9}, {20, 20, 20}},
      {"masked, flag clear", 3, 0, false, 0, Px({1, 2, 3}), {9, 9, 9}, {9, 9, 9}},
      {"masked copy", 3, 0, false, 0, Px({1, 2, 3}, {}, 1), {9, 9, 9}, {1, 2, 3}},
      {"masked screen", 3, 2, false, 0, Px({100, 0, 255}, {}, 1), {100, 50, 7}, {162, 51, 255}},
      {"masked unknown mode", 3, 5, false, 0, Px({1, 2, 3}, {}, 1), {9, 9, 9}, {9, 9, 9}},
      {"masked grey", 3, 1, true, 0, Px({0, 0, 3}, {}, 1), {9, 9, 9}, {1, 1, 1}},
      {"alpha, third alpha serves all",
       7,
       0,
       false,
       0,
       Px({200, 100, 0}, {255, 255, 128}, 0, 1),
       {0, 0, 200},
       {100, 50, 100}},
      {"alpha floors negative steps",
       7,
       0,
       false,
       0,
       Px({0, 0, 0}, {1, 1, 1}, 0, 1),
       {1, 1, 1},
       {0, 0, 0}},
      {"alpha, opaque flag copies",
       7,
       0,
       false,
       0,
       Px({5, 6, 7}, {0, 0, 0}, 1, 0),
       {9, 9, 9},
       {5, 6, 7}},
      {"alpha, neither flag", 7, 0, false, 0, Px({5, 6, 7}, {255, 255, 255}), {9, 9, 9}, {9, 9, 9}},
      {"alpha screen, per-channel alpha",
       7,
       2,
       false,
       0,
       Px({100, 0, 255}, {128, 255, 0}, 0, 1),
       {100, 50, 7},
       {131, 50, 7}},
      {"alpha mode 1, opaque flag",
       7,
       1,
       false,
       0,
       Px({200, 50, 0}, {}, 1, 0),
       {100, 100, 255},
       {255, 131, 255}},
      {"alpha unknown mode",
       7,
       4,
       false,
       0,
       Px({5, 6, 7}, {255, 255, 255}, 1, 1),
       {9, 9, 9},
       {9, 9, 9}},
      {"cut keeps equal alphas",
       7,
       0,
       false,
       64,
       Px({255, 255, 255}, {200, 200, 200}, 0, 1),
       {0, 0, 0},
       {199, 199, 199}},
      {"cut fades unequal alphas",
       7,
       0,
       false,
       64,
       Px({255, 255, 255}, {255, 255, 100}, 0, 1),
       {0, 0, 0},
       {35, 35, 35}},
      {"cut leaves faded-out pixels",
       7,
       0,
       false,
       64,
       Px({255, 255, 255}, {255, 255, 40}, 0, 1),
       {3, 4, 5},
       {3, 4, 5}},
      {"cut ignores the mode", 7, 3, false, 64, Px({5, 6, 7}, {}, 1, 0), {9, 9, 9}, {5, 6, 7}},
      {"alpha grey blends the grey",
       7,
       2,
       true,
       64,
       Px({30, 60, 90}, {128, 0, 255}, 0, 1),
       {0, 100, 200},
       {30, 100, 60}},
      {"alpha grey, opaque flag",
       7,
       0,
       true,
       0,
       Px({30, 60, 90}, {}, 1, 0),
       {0, 100, 200},
       {60, 60, 60}},
      {"bit 0 without bit 1 draws nothing",
       1,
       0,
       false,
       0,
       Px({1, 2, 3}, {}, 1, 1),
       {9, 9, 9},
       {9, 9, 9}},
      {"flags 5 draw nothing", 5, 0, false, 0, Px({1, 2, 3}, {}, 1, 1), {9, 9, 9}, {9, 9, 9}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new surface for each case keeps the grey setting and earlier pixels from leaking into the
    // next one.
    CDraw draw;
    test::MakeSurface(draw, 8, 8, 1, 0);
    test::SetBackPixel(draw, 3, 2, c.destination);
    PicturePtr p = test::MakePicture(1, 1, c.flags, [&](int, int) { return c.source; });
    p->compositeMode = c.mode;
    p->alphaCut = c.cut;
    p->PlaceAt(3, 2);
    test::DrawGrey(draw, c.grey);
    draw.DrawPicture(*p);
    EXPECT_EQ(test::BackPixel(draw, 3, 2), c.expected);
    // The right-hand neighbour must stay black, which catches a blit that writes more than the
    // picture's single pixel.
    EXPECT_EQ(test::BackPixel(draw, 4, 2), (Bgr{0, 0, 0}));
  }
}

TEST(BlitTest, LevelBlendsMixAtTheirLevel) {
  struct Case {
    const char* what;
    std::uint8_t flags;
    // Numbered differently from compositeMode: here 1 is screen and 2 is multiply, where
    // compositeMode uses 2 and 3 for them.
    int mode;
    // Weight of the blended result out of 256. Zero and below draw nothing, and a level above 255
    // falls back to the ordinary picture draw, which does obey the grey setting.
    int level;
    Pixel source;
    Bgr destination;
    Bgr expected;
  };
  // Alpha and level each scale the step with their own truncation, so merging them into one factor
  // would change bytes. In "screen with alpha" the third channel has a step of 162 - 100 = 62; 62
  // * 255 >> 8 = 61, then 61 * 255 >> 8 = 60, giving 160. Negative steps round down: multiply at
  // level 1 has a step of -1, and -1 >> 8 is still -1, so 255 becomes 254.
  const Case cases[] = {
      {"normal", 0, 0, 128, Px({200, 0, 255}), {0, 200, 255}, {100, 100, 255}},
      {"normal with alpha",
       7,
       0,
       128,
       Px({200, 200, 200}, {128, 255, 0}, 0, 1),
       {0, 0, 0},
       {50, 99, 0}},
      {"normal through the opaque flag",
       3,
       0,
       128,
       Px({200, 200, 200}, {}, 1),
       {0, 0, 0},
       {100, 100, 100}},
      {"opaque flag clear", 3, 0, 128, Px({200, 200, 200}), {0, 0, 0}, {0, 0, 0}},
      {"screen", 0, 1, 254, Px({100, 100, 100}), {100, 100, 100}, {161, 161, 161}},
      {"multiply", 0, 2, 1, Px({255, 255, 255}), {255, 255, 255}, {254, 254, 254}},
      {"quotient", 0, 3, 255, Px({10, 0, 200}), {100, 100, 100}, {0, 0, 254}},
      {"screen with alpha",
       7,
       1,
       255,
       Px({100, 100, 100}, {128, 0, 255}, 0, 1),
       {100, 100, 100},
       {130, 100, 160}},
      {"flags 1", 1, 0, 128, Px({200, 200, 200}, {}, 1, 1), {0, 0, 0}, {0, 0, 0}},
      {"level 0", 0, 0, 0, Px({200, 200, 200}), {0, 0, 0}, {0, 0, 0}},
      {"negative level", 0, 1, -5, Px({200, 200, 200}), {0, 0, 0}, {0, 0, 0}},
      {"level past 255 draws the picture, here in grey",
       3,
       0,
       300,
       Px({1, 2, 3}, {}, 1),
       {0, 0, 0},
       {2, 2, 2}},
      {"unknown mode", 0, 4, 128, Px({200, 200, 200}), {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDraw draw;
    test::MakeSurface(draw, 8, 8, 1, 0);
    test::SetBackPixel(draw, 5, 1, c.destination);
    PicturePtr p = test::MakePicture(1, 1, c.flags, [&](int, int) { return c.source; });
    p->x = 5;
    p->y = 1;
    test::DrawGrey(draw, true);  // ignored by the level blends
    draw.DrawWithBlend(c.level, c.mode, *p);
    EXPECT_EQ(test::BackPixel(draw, 5, 1), c.expected);
  }
}

// Every pixel of the picture tells its column and row apart.
Pixel Numbered(int column, int row) {
  // The opaque flag is set and the blend flag clear, so flags 0, 3 and 7 must all give the same
  // picture and one expectation serves them all.
  return Px({static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), 77},
            {255, 255, 255}, 1, 0);
}

TEST(BlitTest, PicturesAreClippedAtEveryEdge) {
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {
      {3, 2, 6, 4},      // inside
      {-3, -2, 6, 4},    // over the top-left corner
      {13, 6, 6, 4},     // over the bottom-right corner
      {-4, -3, 24, 14},  // past every edge
      {-6, 0, 6, 4},     // just left of the screen
      {16, 0, 6, 4},     // just right
      {0, 8, 6, 4},      // just below
      {0, -4, 6, 4},     // just above
      {2, 2, 0, 3},      // empty
  };
  // Each flag value is paired with a plain copy and with screen, so clipping is checked for every
  // combination and not just for one blit.
  for (std::uint8_t flags : {0, 3, 7}) {
    for (int mode : {0, 2}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int{flags} << " mode " << mode << " at "
                                        << c.x << "," << c.y << " " << c.w << "x" << c.h);
        CDraw draw;
        test::MakeSurface(draw, 16, 8, 1, 0x000000);
        PicturePtr p = test::MakePicture(c.w, c.h, flags, Numbered);
        p->compositeMode = mode;
        p->PlaceAt(c.x, c.y);
        draw.DrawPicture(*p);
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 16; ++x) {
            // The right and bottom bounds are exclusive, so the empty picture of width 0 covers no
            // pixel and the whole screen must stay black.
            const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
            // Screen mode over black lifts each byte by the formula.
            auto over = [&](int v) {
              // With a black destination the screen formula's second factor is 255. A byte of 0
              // becomes 255 - (65025 >> 8) = 1 and 77 becomes 78, so even the zero bytes show
              // whether the mode was applied.
              return static_cast<std::uint8_t>(mode == 0 ? v : 255 - (((255 - v) * 255) >> 8));
            };
            const Bgr want = inside ? Bgr{over(x - c.x), over(y - c.y), over(77)} : Bgr{0, 0, 0};
            ASSERT_EQ(test::BackPixel(draw, x, y), want) << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(BlitTest, WideRowsMatchThePixelRules) {
  // Rows long enough for the blits' runs of flags: stretches of clear, opaque and blended
  // pixels, blended ones with one alpha or three, and a mixed stretch.
  std::uint32_t seed = 12345;
  // A fixed seed and wrapping unsigned arithmetic give the same bytes on every run. The value is
  // taken from bits 16 to 23 of the state.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  // Kinds change every 64 columns and repeat after 320, so the last 37 columns of a row are a
  // shorter clear run.
  auto kindOf = [](int c) { return (c / 64) % 5; };
  const int w = 64 * 5 + 37;
  for (std::uint8_t flags : {3, 7}) {
    SCOPED_TRACE(int{flags});
    PicturePtr p = test::MakePicture(w, 3, flags, [&](int c, int) {
      Pixel px{{next(), next(), next()}};
      const std::uint8_t a = next();
      switch (kindOf(c)) {
        case 0:  // clear
          break;
        case 1:  // opaque
          px.opaque = 1;
          break;
        case 2:  // blended, one alpha
          // The blend flag takes the values 4, 1 and 2 across the kinds. The expected result below
          // treats any nonzero value alike, so the blit has to as well.
          px.blend = 4;
          px.alpha = {a, a, a};
          break;
        case 3:  // blended, three alphas
          px.blend = 1;
          px.alpha = {a, next(), next()};
          break;
        default:
          // Here a pixel may have both flags, one or neither, which breaks up the runs and tests
          // which flag wins.
          px.opaque = next() & 1;
          px.blend = next() & 2;
          px.alpha = {next(), next(), a};
      }
      return px;
    });
    CDraw draw;
    test::MakeSurface(draw, 512, 8, 1, 0);
    // Keeps the noisy background as it was before the draw, since the expected pixel is computed
    // from it and the surface itself is overwritten.
    std::vector<Bgr> before;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 512; ++x) {
        test::SetBackPixel(draw, x, y, {next(), next(), next()});
        before.push_back(test::BackPixel(draw, x, y));
      }
    }
    p->PlaceAt(5, 2);
    draw.DrawPicture(*p);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 512; ++x) {
        Bgr want = before[static_cast<std::size_t>(y) * 512 + x];
        const int c = x - 5;
        const int r = y - 2;
        if (c >= 0 && c < w && r >= 0 && r < 3) {
          // The planes hold the bottom row first, while r counts from the top. Column 10 of the
          // top row is therefore entry 2 * 357 + 10 = 724.
          const std::size_t i = static_cast<std::size_t>(2 - r) * w + c;
          const std::uint8_t* s = p->colourPlane.data() + 3 * i;
          const int a = p->alphaPlane.data()[3 * i + 2];
          const bool blend = flags == 7 && p->blendFlags.data()[i] != 0;
          for (int k = 0; k < 3; ++k) {
            // Blending is tested before the opaque flag, so a pixel with both flags set is blended
            // under flags 7. Under flags 3 the blend flag is ignored and only the opaque flag
            // counts.
            if (blend)
              want[k] = static_cast<std::uint8_t>(want[k] + (((s[k] - want[k]) * a) >> 8));
            else if (p->opaqueFlags.data()[i] != 0)
              want[k] = s[k];
          }
        }
        ASSERT_EQ(test::BackPixel(draw, x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(BlitTest, AnOpaquePictureDrawsWhatAllSetFlagPlanesDraw) {
  // Pictures whose every pixel is opaque are kept without flag planes: the opaque blit and the
  // level blends must write what the masked ones wrote through all-set planes.
  std::uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  const PicturePtr masked = test::MakePicture(37, 5, 3, [&](int, int) {
    return Pixel{{next(), next(), next()}, {}, 1, 1};
  });
  // Copying the masked picture gives both the same colours, so a difference in output can only
  // come from how the flags are handled.
  const PicturePtr opaque = std::make_shared<CPicture>(*masked);
  opaque->flags = 0;
  opaque->opaqueFlags.Free();
  opaque->blendFlags.Free();
  // Prepares a surface, lets the callback draw and returns a copy of the whole buffer, because the
  // surface is gone once the lambda returns.
  auto draw = [&](CPicture& p, auto&& how) {
    CDraw d;
    test::MakeSurface(d, 48, 8, 1, 0);
    // Restarts on each call, so both pictures of a comparison are drawn over an identical
    // background.
    std::uint32_t back = 7;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 48; ++x) {
        back = back * 1103515245u + 12345u;
        test::SetBackPixel(
            d, x, y,
            {static_cast<std::uint8_t>(back >> 8), static_cast<std::uint8_t>(back >> 16),
             static_cast<std::uint8_t>(back >> 24)});
      }
    }
    // Three columns hang over the left edge, so the comparison also covers a source row that
    // starts partway in.
    p.PlaceAt(-3, 2);
    how(d, p);
    return std::vector<std::uint8_t>(d.Bits(), d.Bits() + 48 * 8 * 3);
  };
  for (int mode = 0; mode < 4; ++mode) {
    for (int grey = 0; grey < 2; ++grey) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " grey " << grey);
      auto blit = [&](CDraw& d, CPicture& p) {
        p.compositeMode = mode;
        test::DrawGrey(d, grey);
        d.DrawPicture(p);
      };
      EXPECT_EQ(draw(*opaque, blit), draw(*masked, blit));
    }
    SCOPED_TRACE(testing::Message() << "level blend mode " << mode);
    // Level 100 lies between the two limits, so the blend itself runs instead of the early exit or
    // the ordinary draw.
    auto level = [&](CDraw& d, CPicture& p) { d.DrawWithBlend(100, mode, p); };
    EXPECT_EQ(draw(*opaque, level), draw(*masked, level));
  }
}

TEST(BlitTest, PicturesWithoutTheirPlanesOrNumberAreNotDrawn) {
  CDraw draw;
  test::MakeSurface(draw, 8, 8, 1, 0);
  PicturePtr none = test::MakePicture(2, 2, 0, Numbered);
  // The picture has its planes and nonblack pixels, so the negative number is the only reason left
  // for it not to appear.
  none->number = -1;
  draw.DrawPicture(*none);
  // An opaque rule-style picture: one byte per pixel where the blit needs three.
  CPicture rule;
  rule.colourOnly = 1;
  rule.Allocate(0, 0, 4, 4);
  rule.number = 3;
  // Sixteen bytes hold one byte for each of the 4 * 4 pixels, whereas a colour blit would read 48.
  // Drawing must be refused before that read.
  rule.colourPlane.SetCapacity(16);
  draw.DrawPicture(rule);
  CPicture masked;
  masked.colourOnly = 1;
  masked.Allocate(0, 0, 4, 4);
  // A valid number gets this picture past the number check, leaving its planes as the reason to
  // refuse it.
  masked.number = 3;
  masked.flags = 3;
  draw.DrawPicture(masked);
  // Called directly, without going through DrawWithBlend, so the blend has to make the plane check
  // hold on this path too.
  draw.BlendNormal(masked, 100);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(test::BackPixel(draw, x, y), (Bgr{0, 0, 0}));
  }
}

TEST(BlitTest, TablesHoldTheSignedProductsAndTheTriangle) {
  CDraw draw;
  test::MakeSurface(draw, 1280, 720, 1, 0xFFFFFF);
  EXPECT_EQ(draw.SurfaceWidth() * draw.SurfaceHeight() * 3, 2764800);
  EXPECT_EQ(draw.Bits()[0], 0xFF);
  EXPECT_EQ(draw.Bits()[2764799], 0xFF);
  // s = 255, d = 0, a = 255 gives 65025, and the blended byte 254.
  EXPECT_EQ(draw.Tables().blendTable[((255 - 0 + 256) << 8) | 255], 65025);
  // The index puts the difference s - d, raised by 256 to stay positive, above the eight bits of
  // alpha. Entries must be signed: a difference of -1 with alpha 1 holds -1.
  EXPECT_EQ(draw.Tables().blendTable[((0 - 1 + 256) << 8) | 1], -1);
  // There is one entry per screen row. The three checked values fit |720 - 2 * i|, falling from
  // 720 to 0 at the middle row and rising to 718 at the last.
  ASSERT_EQ(draw.Tables().triangleTable.size(), 720u);
  EXPECT_EQ(draw.Tables().triangleTable[0], 720);
  EXPECT_EQ(draw.Tables().triangleTable[360], 0);
  EXPECT_EQ(draw.Tables().triangleTable[719], 718);
  // The table's entries are the products every blit computes.
  for (int s = 0; s < 256; s += 5) {
    // The steps of 5 and 3 both land on 255, so the extreme differences are included. Alpha stops
    // at 252 here; 255 is covered by the single check above.
    for (int d = 0; d < 256; d += 3) {
      for (int a = 0; a < 256; a += 7) {
        ASSERT_EQ(d + (draw.Tables().blendTable[((s - d + 256) << 8) | a] >> 8),
                  d + (((s - d) * a) >> 8));
      }
    }
  }
}

TEST(BlitTest, ScreenSizesTheRendererCannotDrawAreRefused) {
  // Every accepted width is a multiple of 4, while heights may be odd, as in 1284 by 721. The
  // widest one is 8192.
  const std::pair<int, int> good[] = {{1280, 720}, {640, 480},   {8, 8},      {8192, 8},
                                      {1600, 900}, {1680, 1050}, {1284, 721}, {4, 1}};
  // 1281 and 1282 fail for not being multiples of 4. 8200 is a multiple of 4 and fails for being
  // too wide.
  const std::pair<int, int> bad[] = {{0, 720}, {1280, -8}, {1281, 720}, {1282, 720}, {8200, 8}};
  for (auto [w, h] : good)
    EXPECT_TRUE(CDraw::CanDrawScreenSize(w, h)) << w << "x" << h;
  for (auto [w, h] : bad) {
    CDraw draw;
    EXPECT_FALSE(draw.CreateSurface(w, h, 0, 1)) << w << "x" << h;
    // A refused size must leave the surface without a buffer, so callers can tell from a null Bits
    // that there is nothing to draw on.
    EXPECT_EQ(draw.Bits(), nullptr);
  }
}

}  // namespace
}  // namespace quill
