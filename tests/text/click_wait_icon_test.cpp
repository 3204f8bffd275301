#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "kit/sound_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using namespace platform;

// An 8×8 opaque picture of one colour.
kit::Bytes Square(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::OpaquePicture(8, 8, r, g, b);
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
  EXPECT_TRUE(e.draw.PictureAnimationsActive());
  const SpriteRecord sprite = e.draw.FindSprite(1, -1);
  ASSERT_NE(sprite.picture, nullptr);
  EXPECT_EQ(sprite.layer, 3);
  EXPECT_EQ(test::BackColour(e.draw, 102, 52), 0x0000FFu);
}

// A page that waits for a click with the sequence as its click-wait icon. "T:" names no
// picture: the window has no graphics of its own to tell from the icon's frames.
void WriteClickWaitGame(const std::string& folder, const std::string& beforePage = "") {
  test::KitGame kit;
  kit.system.keys.insert(kit.system.keys.end(), {{"NV:", 20},
                                                 {"T:", 99},
                                                 {"C:", 0},
                                                 {"F:", 24},
                                                 {"AL:", 100},
                                                 {"AT:", 500},
                                                 {"AR:", 1100},
                                                 {"AB:", 700},
                                                 {"M:", 4}});
  kit.scripts[0] =
      "MsgWindowShow\n" + beforePage + "> あいう\nClickWait\nSetVar $1 1\n@halt\nGotoLine @halt\n";
  kit.archives.Add('j', 0, kit::ScrambledClip(test::MakeTones("tone 600 300 0.4").ogg));
  WriteAnimatedGame(kit, folder);
}

TEST(ClickWaitIcon, AnimatesOnTheTopLayerWhileThePageWaitsAndGoesAtTheClick) {
  test::TempDir folder;
  WriteClickWaitGame(folder.Str());

  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  ASSERT_NE(e.textWin.WaitIcon(), nullptr);
  for (int i = 0; i < 20 && !e.textWin.WaitsForClick(); ++i)
    game.Step(10);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  const int x = e.textWin.WaitIconX(), y = e.textWin.WaitIconY();

  // The first frame change shows frame 1 (blue) at the icon's place, on the top layer.
  for (int i = 0; i < 12; ++i)
    game.Step(10);
  const SpriteRecord blue = e.draw.FindSprite(1, -1);
  ASSERT_NE(blue.picture, nullptr);
  EXPECT_EQ(blue.layer, e.draw.TopLayer());
  EXPECT_EQ(test::BackColour(e.draw, x + 2, y + 2), 0x0000FFu);
  // Then frame 0 (red) in its place.
  for (int i = 0; i < 11; ++i)
    game.Step(10);
  EXPECT_EQ(test::BackColour(e.draw, x + 2, y + 2), 0xFF0000u);
  EXPECT_EQ(e.draw.FindSprite(1, -1).picture, nullptr);

  // The click takes the icon off and the script goes on.
  game.Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(10, 10)});
  game.RunPasses(3);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.draw.FindSprite(0, -1).picture, nullptr);
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 0);
  EXPECT_NE(test::BackColour(e.draw, x + 2, y + 2), 0xFF0000u);
}

TEST(ClickWaitIcon, KeepsStillUntilThePagesVoiceHasEnded) {
  test::TempDir folder;
  WriteClickWaitGame(folder.Str(), "Voice 0 3\n");
  platform::HeadlessOptions withSound;
  withSound.soundDevice = true;
  test::HeadlessGame game(folder.Str(), withSound);
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  for (int i = 0; i < 20 && !e.textWin.WaitsForClick(); ++i)
    game.Step(10);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  game.Step(10);  // text shown at once plays its voice at the click wait
  ASSERT_TRUE(e.sound.VoiceAwaited());
  // Twice the icon's frame time: the mixer has not played the voice yet.
  for (int i = 0; i < 25; ++i)
    game.Step(10);
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 0);
  EXPECT_EQ(e.textWin.WaitIcon()->elapsed, 0);
  game.Platform().sound.RenderMs(400);
  for (int i = 0; i < 15 && e.textWin.WaitIcon()->shownFlag == 0; ++i)
    game.Step(10);
  EXPECT_FALSE(e.sound.VoiceAwaited());
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 1);
}

TEST(ClickWaitIcon, TheLoopSleepsUntilTheNextCharacterOrFrameAndWakesAtInput) {
  test::TempDir folder;
  WriteClickWaitGame(folder.Str());
  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  e.textWin.ChooseTextSpeed(50);
  HeadlessWindow& window = game.Platform().window;
  HeadlessClock& clock = game.Platform().clock;
  window.SetWaitsPassTime(true);
  const auto passesFor = [&](const std::function<bool()>& done) {
    int passes = 0;
    for (; passes < 5000 && !done(); ++passes)
      game.RunPasses(1);
    return passes;
  };

  // Three characters 50 ms apart: a handful of passes, not one a millisecond.
  const std::uint32_t start = clock.TickCount();
  const int typing = passesFor([&] { return e.textWin.WaitsForClick(); });
  ASSERT_TRUE(e.textWin.WaitsForClick());
  EXPECT_LT(typing, 40);
  EXPECT_GE(clock.TickCount() - start, 150u);

  // A second of the waiting page: the icon's frames come each 100 ms, as does the timer.
  const std::uint32_t waiting = clock.TickCount();
  const int waitingPasses = passesFor([&] { return clock.TickCount() - waiting >= 1000; });
  EXPECT_LT(waitingPasses, 40);
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 1);
  EXPECT_GE(*std::max_element(window.Waits().begin(), window.Waits().end()), 90u);

  // A click is taken at once, and the script goes on without waiting.
  window.Input({WM_LBUTTONUP, 0, MakeLParam(10, 10)});
  const std::uint32_t clicked = clock.TickCount();
  game.RunPasses(3);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_LT(clock.TickCount() - clicked, 10u);
}

// The image with one more sprite in the renderer's display list (its last blob): picture 0
// at (x, y) on the layer, with no owner, as an icon frame saved with the game would be.
std::vector<std::uint8_t> WithFrameSprite(std::vector<std::uint8_t> image, int layer, int x,
                                          int y) {
  const auto intAt = [&](std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, image.data() + at, 4);
    return v;
  };
  const auto putInt = [&](std::size_t at, std::int32_t v) {
    std::memcpy(image.data() + at, &v, 4);
  };
  std::size_t at = 4;                          // past the version
  for (int field = 0; field < 3 + 8; ++field)  // thumbnail, title, description, eight blobs
    at += 4 + static_cast<std::size_t>(intAt(at));
  putInt(at, intAt(at) + 7 * 4);
  putInt(at + 4, intAt(at + 4) + 1);
  std::vector<std::uint8_t> record(7 * 4);
  const std::int32_t fields[] = {layer, 0, x, y, -1, layer, 1};
  std::memcpy(record.data(), fields, sizeof fields);
  image.insert(image.begin() + static_cast<std::ptrdiff_t>(at + 8), record.begin(), record.end());
  return image;
}

TEST(ClickWaitIcon, AGameLoadedAtTheWaitDropsTheIconFramesItWasSavedWith) {
  test::TempDir folder;
  WriteClickWaitGame(folder.Str());
  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  for (int i = 0; i < 20 && !e.textWin.WaitsForClick(); ++i)
    game.Step(10);
  e.savedGames.BuildImage();  // which takes the icon off for the save
  const std::vector<std::uint8_t> built(e.savedGames.Image().data(),
                                        e.savedGames.Image().data() + e.savedGames.Image().size());
  for (int i = 0; i < 12 && e.textWin.WaitIcon()->shownFlag == 0; ++i)
    game.Step(10);
  ASSERT_EQ(e.textWin.WaitIcon()->shownFlag, 1);

  const std::vector<std::uint8_t> image =
      WithFrameSprite(built, e.draw.TopLayer(), e.textWin.WaitIconX(), e.textWin.WaitIconY());
  e.savedGames.SetImage(image);
  ASSERT_TRUE(e.ApplySaveImage());
  EXPECT_EQ(e.draw.FindSprite(0, -1).picture, nullptr);
  EXPECT_EQ(e.draw.FindSprite(1, -1).picture, nullptr);
}

}  // namespace
}  // namespace quill
