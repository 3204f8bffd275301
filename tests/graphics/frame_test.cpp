/*
 * Draws scenes through the real game start-up and loop on a headless platform, then compares the
 * renderer's pixels with a golden image and with the simulated window. Pixels take two steps to
 * show: drawing fills the renderer's own buffer, and a later game step copies the queued update
 * rectangles to the window and empties the queue. A test that looks at the window must therefore
 * draw, push a rectangle and step, in that order. The last test covers a configured screen size
 * that start-up refuses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/c_picture.h"
#include "kit/picture_writer.h"
#include "resources/engine_strings.h"
#include "support/golden.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

using kit::RgbaImage;

// A background: a sky gradient over a ground band with a tile pattern.
RgbaImage Background() {
  RgbaImage img{1280, 720, std::vector<std::uint8_t>(1280 * 720 * 4)};
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 1280 + x) * 4];
      if (y < 480) {
        // The casts lose nothing: at y = 479, the last sky row, the channels are 60 + 119, 120 +
        // 79 and 230 - 47.
        p[0] = static_cast<std::uint8_t>(60 + y / 4);
        p[1] = static_cast<std::uint8_t>(120 + y / 6);
        p[2] = static_cast<std::uint8_t>(230 - y / 10);
      } else {
        const bool tile = ((x / 40) + (y / 40)) % 2 == 0;
        p[0] = tile ? 120 : 100;
        p[1] = tile ? 90 : 75;
        p[2] = tile ? 60 : 50;
      }
      p[3] = 255;
    }
  }
  return img;
}

// A character: a body ellipse and a head circle with soft edges, transparent around them.
RgbaImage Character(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbaImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distances are scaled so that 1.0 is the outline. The head divides both axes by the width,
      // which keeps it round in a tall picture.
      const double bx = (x - w / 2.0) / (w * 0.45);
      const double by = (y - h * 0.65) / (h * 0.35);
      const double hx = (x - w / 2.0) / (w * 0.25);
      const double hy = (y - h * 0.2) / (w * 0.25);
      const double d = std::min(std::sqrt(bx * bx + by * by), std::sqrt(hx * hx + hy * hy));
      // The soft edge lies inside the outline: alpha is 0 from d = 1 outwards and full once d is
      // at most 11/12.
      const double a = std::clamp((1.0 - d) * 12.0, 0.0, 1.0);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // The head wins where the shapes overlap: at 300 × 560 it reaches down to row 187 while the
      // body starts at 168.
      const bool head = std::sqrt(hx * hx + hy * hy) < 1.0;
      p[0] = head ? 250 : r;
      p[1] = head ? 220 : g;
      p[2] = head ? 190 : b;
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return img;
}

TEST(FrameTest, ABackgroundWithTwoCharactersMatchesTheGoldenFrame) {
  // The pictures come from the archives in each of the three formats' forms.
  test::TempDir folder;
  test::KitGame kitGame;
  kitGame.archives.Add('b', 0, kit::WriteOwnFormatItem(Background(), kit::OwnFormatKind::kOpaque));
  kitGame.archives.Add('b', 1,
                       kit::WrapPngItem(kit::WritePng(Character(300, 560, 200, 60, 70), true)));
  kitGame.archives.Add(
      'b', 2,
      kit::WriteOwnFormatItem(Character(280, 520, 40, 90, 200), kit::OwnFormatKind::kAlpha));
  kitGame.Write(folder.Str());
  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(1);
  MainExecutive& engine = game.Engine();
  CDraw& draw = engine.draw;
  draw.AddSprite(engine.lzw, 0, 0, 0, 0, -1, 1, -1, -1);
  draw.AddSprite(engine.lzw, 1, 220, 200, 3, 0, 1, -1, -1);
  draw.AddSprite(engine.lzw, 2, 760, 240, 3, 1, 1, -1, -1);
  // A set's sprite counts one holder in the cache; an ownerless one gives its count back.
  EXPECT_EQ(engine.lzw.GetCachedPicture(1)->refCount, 1);
  const int before = engine.lzw.GetCachedPicture(2)->refCount;
  draw.AddSprite(engine.lzw, 2, 760, 240, 4, -1, 0, -1, -1);
  EXPECT_EQ(engine.lzw.GetCachedPicture(2)->refCount, before - 1);
  draw.RedrawAll();
  // The whole screen is queued so that the pixel loop below has no area left out of the copy.
  engine.updateRects.Push(draw.ScreenRect());
  game.Step(16);
  EXPECT_TRUE(engine.updateRects.Empty());
  EXPECT_TRUE(test::MatchesGolden("background_two_characters", draw, {0, 0, 1280, 720}));
  // The game loop presented the whole frame.
  const platform::WindowSurface& window = game.Platform().window.Surface();
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const std::uint8_t* p = draw.Bits() + draw.View().Offset(x, y);
      // The renderer stores blue, green, red; the window packs red in the high byte.
      ASSERT_EQ(window.PixelAt(x, y), (std::uint32_t{p[2]} << 16) | (p[1] << 8) | p[0]);
    }
  }
}

TEST(FrameTest, OnlyQueuedRectanglesReachTheWindow) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(1);
  MainExecutive& engine = game.Engine();
  auto& surface = game.Platform().window.Surface();
  CPicture red;
  red.Allocate(100, 100, 50, 40);
  red.number = 5;
  // The bytes are blue, green, red, so setting the third of each group gives red.
  for (int i = 0; i < red.colourPlane.capacity(); i += 3) {
    red.colourPlane.data()[i] = 0;
    red.colourPlane.data()[i + 1] = 0;
    red.colourPlane.data()[i + 2] = 255;
  }
  engine.draw.DrawPicture(red);
  // Right and bottom edges are exclusive: this one covers 100 to 109, so (109, 109) turns red and
  // (110, 100) does not.
  engine.updateRects.Push({100, 100, 110, 110});
  engine.updateRects.Push({140, 130, 150, 140});
  engine.updateRects.Push({120, 120, 110, 130});  // negative: nothing
  // Exactly three entries: drawing the picture queued nothing itself, and the negative rectangle
  // still takes a place.
  EXPECT_EQ(engine.updateRects.Size(), 3u);
  game.Step(16);
  EXPECT_EQ(surface.PixelAt(100, 100), 0xFF0000u);
  EXPECT_EQ(surface.PixelAt(109, 109), 0xFF0000u);
  EXPECT_EQ(surface.PixelAt(149, 139), 0xFF0000u);
  EXPECT_NE(surface.PixelAt(120, 120), 0xFF0000u);
  EXPECT_NE(surface.PixelAt(110, 100), 0xFF0000u);
}

TEST(FrameTest, AScreenSizeTheRendererCannotDrawIsAStartUpError) {
  test::TempDir folder;
  test::KitGame kitGame;
  // 1282 leaves a remainder of 2 when divided by 4, while both sides are within 1 to 8192.
  kitGame.system.keys = {{"W:", 1282}, {"H:", 720}, {"L:", 10}};
  kitGame.Write(folder.Str());
  test::HeadlessGame game(folder.Str());
  game.StartUp();
  game.RunPasses(3);
  const auto& shown = game.Platform().messageBox.History();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].text,
            "screen size 1282x720 cannot be drawn: the width must be a multiple of 4, and both "
            "sides from 1 to 8192");
  // Under the start-up error caption, "初期起動エラー %d".
  const std::string_view format = resources::kInitErrorCaptionFormat;
  // The last two bytes of the format, its "%d", are cut off, so the error number in the caption is
  // not checked.
  EXPECT_EQ(shown[0].caption.substr(0, format.size() - 2), format.substr(0, format.size() - 2));
  EXPECT_EQ(game.Engine().startup.Initialised(), 0);
  EXPECT_TRUE(game.ended);
}

}  // namespace
}  // namespace quill
