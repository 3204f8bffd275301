#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "graphics/c_picture.h"
#include "kit/file_io.h"
#include "kit/picture_writer.h"
#include "script/script_exception.h"
#include "support/headless_game.h"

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
      const double bx = (x - w / 2.0) / (w * 0.45);
      const double by = (y - h * 0.65) / (h * 0.35);
      const double hx = (x - w / 2.0) / (w * 0.25);
      const double hy = (y - h * 0.2) / (w * 0.25);
      const double d = std::min(std::sqrt(bx * bx + by * by), std::sqrt(hx * hx + hy * hy));
      const double a = std::clamp((1.0 - d) * 12.0, 0.0, 1.0);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      const bool head = std::sqrt(hx * hx + hy * hy) < 1.0;
      p[0] = head ? 250 : r;
      p[1] = head ? 220 : g;
      p[2] = head ? 190 : b;
      p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return img;
}

RgbaImage Capture(const platform::WindowSurface& s) {
  RgbaImage img{s.Width(), s.Height(), std::vector<std::uint8_t>(s.Stride() / 3 * s.Height() * 4)};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const std::uint32_t c = s.PixelAt(x, y);
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * s.Width() + x) * 4];
      p[0] = static_cast<std::uint8_t>(c >> 16);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c);
      p[3] = 255;
    }
  }
  return img;
}

TEST(FrameTest, ABackgroundWithTwoCharactersMatchesTheGoldenFrame) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(1);
  MainExecutive& engine = game.Engine();
  platform::HeadlessPlatform& platform = game.Platform();
  auto decode = [&](const kit::Bytes& item, int number) {
    return DecodePicture(item, number, platform.images, platform.messageBox);
  };
  const PicturePtr background =
      decode(kit::WriteOwnFormatItem(Background(), kit::OwnFormatKind::kOpaque), 1);
  const PicturePtr left =
      decode(kit::WrapPngItem(kit::WritePng(Character(300, 560, 200, 60, 70), true)), 2);
  const PicturePtr right = decode(
      kit::WriteOwnFormatItem(Character(280, 520, 40, 90, 200), kit::OwnFormatKind::kAlpha), 3);
  ASSERT_TRUE(background && left && right);
  CDraw& draw = engine.draw;
  draw.AddSprite(background, 1, 0, 0, 0, -1, 1, -1, -1);
  draw.AddSprite(left, 2, 220, 200, 3, 0, 1, -1, -1);
  draw.AddSprite(right, 3, 760, 240, 3, 1, 1, -1, -1);
  draw.RedrawAll();
  engine.AddDirtyRect(0, 0, draw.screenWidth, draw.screenHeight);
  game.Step(16);
  EXPECT_TRUE(engine.updateRects.Empty());

  const kit::Bytes frame = kit::WritePng(Capture(platform.window.Surface()), false);
  const std::string golden = std::string(QUILL_TEST_GOLDEN_DIR) + "/background_two_characters.png";
  if (std::getenv("QUILL_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(QUILL_TEST_GOLDEN_DIR);
    ASSERT_TRUE(kit::WriteFile(golden, frame));
    GTEST_SKIP() << "wrote " << golden << "; look at it before committing";
  }
  const auto want = kit::ReadFile(golden);
  ASSERT_TRUE(want);
  const auto wantImage = kit::ReadPng(*want);
  const auto gotImage = kit::ReadPng(frame);
  ASSERT_TRUE(wantImage && gotImage);
  ASSERT_EQ(gotImage->width, wantImage->width);
  ASSERT_EQ(gotImage->height, wantImage->height);
  EXPECT_TRUE(gotImage->rgba == wantImage->rgba) << "the frame differs from " << golden;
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
  for (int i = 0; i < red.colourPlane.capacity(); i += 3) {
    red.colourPlane.data()[i] = 0;
    red.colourPlane.data()[i + 1] = 0;
    red.colourPlane.data()[i + 2] = 255;
  }
  engine.draw.DrawPicture(red);
  engine.AddDirtyRect(100, 100, 10, 10);
  engine.QueueDirtyRect({140, 130, 150, 140});
  engine.QueueDirtyRect({120, 120, 110, 130});  // negative: nothing
  EXPECT_EQ(engine.updateRects.Size(), 3u);
  game.Step(16);
  EXPECT_EQ(surface.PixelAt(100, 100), 0xFF0000u);
  EXPECT_EQ(surface.PixelAt(109, 109), 0xFF0000u);
  EXPECT_EQ(surface.PixelAt(149, 139), 0xFF0000u);
  EXPECT_NE(surface.PixelAt(120, 120), 0xFF0000u);
  EXPECT_NE(surface.PixelAt(110, 100), 0xFF0000u);
}

TEST(FrameTest, AScreenSizeTheRendererCannotDrawIsAStartUpError) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  try {
    game.Engine().CreateBackBuffer(1280, 721, 10);
    ADD_FAILURE() << "no error";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.What(),
              "screen size 1280x721 cannot be drawn: width and height must be multiples of 8 from "
              "8 to 8192");
  }
}

}  // namespace
}  // namespace quill
