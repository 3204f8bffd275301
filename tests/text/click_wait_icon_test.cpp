#include <gtest/gtest.h>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

using namespace platform;

// An 8×8 opaque picture of one colour.
kit::Bytes Square(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::OpaquePicture(8, 8, r, g, b);
}

std::uint32_t BackPixel(const CDraw& d, int x, int y) {
  const std::uint8_t* p = d.pixels + d.View().Offset(x, y);
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// A game with two 8×8 squares (red 0, blue 1) and the sequence 0 of both, 100 ms each.
void WriteAnimatedGame(test::KitGame& kit, const std::string& folder) {
  kit.archives.Add('b', 0, Square(255, 0, 0));
  kit.archives.Add('b', 1, Square(0, 0, 255));
  kit::Bytes sequence;
  std::string error;
  ASSERT_TRUE(kit::WritePictureSequence("frame 0 100\nframe 1 100\n", sequence, error)) << error;
  kit.archives.Add('c', 0, sequence);
  kit.Write(folder);
}

TEST(PictureAnimations, ARegisteredSequenceStepsOnItsLayer) {
  test::TempDir folder;
  test::KitGame kit;
  kit.scripts[0] = "ShowPictureAnimation 0 100 50 3\n@halt\nGotoLine @halt\n";
  WriteAnimatedGame(kit, folder.Str());
  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  for (int i = 0; i < 15; ++i)
    game.Step(10);
  EXPECT_EQ(e.pictureAnimationsActive, 1);
  const SpriteRecord sprite = e.draw.FindSprite(1, -1);
  ASSERT_NE(sprite.picture, nullptr);
  EXPECT_EQ(sprite.layer, 3);
  EXPECT_EQ(BackPixel(e.draw, 102, 52), 0x0000FFu);
}

TEST(ClickWaitIcon, AnimatesOnTheTopLayerWhileThePageWaitsAndGoesAtTheClick) {
  test::TempDir folder;
  test::KitGame kit;
  // "T:" names no picture: the window has no graphics of its own to tell from the icon's frames.
  kit.system.keys.insert(kit.system.keys.end(), {{"NV:", 20},
                                                 {"T:", 99},
                                                 {"C:", 0},
                                                 {"F:", 24},
                                                 {"AL:", 100},
                                                 {"AT:", 500},
                                                 {"AR:", 1100},
                                                 {"AB:", 700},
                                                 {"M:", 4}});
  kit.scripts[0] = "MsgWindowShow\n> あいう\nClickWait\nSetVar $1 1\n@halt\nGotoLine @halt\n";
  WriteAnimatedGame(kit, folder.Str());

  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  ASSERT_NE(e.textWin.clickWaitIcon, nullptr);
  for (int i = 0; i < 20 && e.textWin.page.clickWait == 0; ++i)
    game.Step(10);
  ASSERT_EQ(e.textWin.page.clickWait, 1);
  const int x = e.textWin.waitIconX, y = e.textWin.waitIconY;

  // The first frame change shows frame 1 (blue) at the icon's place, on the top layer.
  for (int i = 0; i < 12; ++i)
    game.Step(10);
  const SpriteRecord blue = e.draw.FindSprite(1, -1);
  ASSERT_NE(blue.picture, nullptr);
  EXPECT_EQ(blue.layer, e.draw.layerCount - 1);
  EXPECT_EQ(BackPixel(e.draw, x + 2, y + 2), 0x0000FFu);
  // Then frame 0 (red) in its place.
  for (int i = 0; i < 11; ++i)
    game.Step(10);
  EXPECT_EQ(BackPixel(e.draw, x + 2, y + 2), 0xFF0000u);
  EXPECT_EQ(e.draw.FindSprite(1, -1).picture, nullptr);

  // The click takes the icon off and the script goes on.
  game.Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(10, 10)});
  game.RunPasses(3);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.draw.FindSprite(0, -1).picture, nullptr);
  EXPECT_EQ(e.textWin.clickWaitIcon->shownFlag, 0);
  EXPECT_NE(BackPixel(e.draw, x + 2, y + 2), 0xFF0000u);
}

}  // namespace
}  // namespace quill
