/*
 * Runs screen commands as script lines in a headless engine, then compares pixels of the back
 * buffer and the state of the display list. ScreenGame writes a small game to a temporary folder
 * and starts it. A test places its sprites with Show first and then steps the engine, either with
 * RunScript to the end of the lines or in small steps to look at a state in between. Variable 1
 * signals that the lines are done, so they must not set it themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using Bgr = std::array<std::uint8_t, 3>;
// The bytes are in the order blue, green, red, so red has its 255 last.
constexpr Bgr kWhite{255, 255, 255};
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kGreen{0, 255, 0};

// An 8×8 opaque picture of one colour.
kit::Bytes Square(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  kit::RgbaImage image{8, 8, {}};
  for (int i = 0; i < 64; ++i)
    image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
}

// The engine on pictures 0 red, 1 blue and 2 green, sequences 0 (pictures 0, 1) and 1 (2), and
// a script 0 that runs `lines` and then halts.
class ScreenGame {
 public:
  // Writes the game before the engine is made, because the engine starts from the files in the
  // folder. A failed start is reported with EXPECT, as ASSERT cannot be used in a constructor.
  explicit ScreenGame(const std::string& lines) {
    test::KitGame kit;
    kit.system.keys.push_back({"NV:", 20});
    kit.archives.Add('b', 0, Square(255, 0, 0));
    kit.archives.Add('b', 1, Square(0, 0, 255));
    kit.archives.Add('b', 2, Square(0, 255, 0));
    AddSequence(kit, 0, "frame 0 100\nframe 1 100\n");
    AddSequence(kit, 1, "frame 2 100\n");
    // The added line sets variable 1 after the test's own lines have run; RunScript waits for it.
    // The endless loop then keeps the script from running off its end.
    kit.scripts[0] = lines + "SetVar $1 1\n@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
  }

  MainExecutive& Engine() { return game->Engine(); }
  CDraw& Draw() { return Engine().draw; }
  // An ownerless sprite of picture n, drawn at once.
  void Show(int n, int x, int y, int layer) {
    Draw().AddSprite(Engine().lzw, n, x, y, layer, kNoOwner, 1, kStageSettled, -1);
    Draw().RedrawAll();
  }
  // Runs the script's lines up to its halt.
  void RunScript() {
    // The limit of 100 steps turns a script that hangs into a failed check instead of an endless
    // test.
    for (int i = 0; i < 100 && Engine().GetVariable(1) == 0; ++i)
      game->Step(10);
    EXPECT_EQ(Engine().GetVariable(1), 1);
  }
  Bgr At(int x, int y) { return test::BackPixel(Draw(), x, y); }

 private:
  // Returns void because ASSERT_TRUE needs that; a failure leaves just this function, not the
  // calling constructor.
  static void AddSequence(test::KitGame& kit, int n, const char* text) {
    kit::Bytes sequence;
    std::string error;
    ASSERT_TRUE(kit::WritePictureSequence(text, sequence, error)) << error;
    kit.archives.Add('c', n, sequence);
  }

  // Declared before `game`, so it is destroyed after it and the files outlast the engine.
  test::TempDir folder;

 public:
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(FillScreen, FillsWithTheNamedColourAndEmptiesTheDisplayList) {
  struct Case {
    int colour;
    Bgr expected;
  };
  // The table has the colours 0 to 4; 7 and -1 try both sides outside it.
  const Case cases[] = {{0, kWhite},
                        {1, {0, 0, 0}},
                        {2, kRed},
                        {3, kGreen},
                        {4, kBlue},
                        // Outside the table: the empty screen's colour.
                        {7, kWhite},
                        {-1, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    ScreenGame g("FillScreen " + std::to_string(c.colour) + "\n");
    g.Show(0, 100, 50, 3);
    g.RunScript();
    EXPECT_TRUE(g.Draw().Sprites().empty());
    EXPECT_EQ(g.At(0, 0), c.expected);
    // This point lies inside the sprite, which covers 100 to 107 by 50 to 57, so the fill must
    // have replaced it too.
    EXPECT_EQ(g.At(103, 53), c.expected);
    EXPECT_EQ(g.At(1279, 719), c.expected);
  }
}

TEST(RemovePicture, TakesThePictureOffAndRestoreBringsItBackOnItsLayer) {
  // The Wait between removal and restoring gives the test a moment to look at the screen without
  // the picture.
  ScreenGame g("RemovePicture 0\nWait 1\nRestorePictures\n");
  // Red on layer 3 over blue on layer 2; they overlap at (104..107, 54..57).
  g.Show(1, 104, 54, 2);
  g.Show(0, 100, 50, 3);
  MainExecutive& e = g.Engine();
  // Steps of 1 stop as soon as the removal is recorded, before RestorePictures can run.
  for (int i = 0; i < 10 && e.removedPictures.Empty(); ++i)
    g.game->Step(1);
  ASSERT_EQ(e.removedPictures.Count(), 1u);
  EXPECT_EQ(e.draw.FindSprite(0, kNoOwner).picture, nullptr);
  // Just red covered this point, so the background shows; at (105, 55) blue lay underneath and
  // comes into view.
  EXPECT_EQ(g.At(101, 51), kWhite);
  EXPECT_EQ(g.At(105, 55), kBlue);

  // The record holds its picture: the cache letting go of it does not lose it.
  e.lzw.ReleasePicture(0);
  g.RunScript();
  EXPECT_TRUE(e.removedPictures.Empty());
  const SpriteRecord back = e.draw.FindSprite(0, kNoOwner);
  ASSERT_NE(back.picture, nullptr);
  EXPECT_EQ(back.layer, 3);
  EXPECT_EQ(back.x, 100);
  EXPECT_EQ(back.y, 50);
  EXPECT_EQ(g.At(101, 51), kRed);
  // Blue covers this point as well, so red here proves that the picture came back above it, on
  // layer 3.
  EXPECT_EQ(g.At(105, 55), kRed);
}

TEST(ErasePicture, RedrawsWithoutThePictureAndLeavesTheScreenForOneNoSpriteShows) {
  {
    ScreenGame g("ErasePicture 2\n");
    g.Show(0, 100, 50, 3);
    // This pixel belongs to no sprite, so a full redraw wipes it. Whether it survives tells
    // whether the command redrew the screen.
    test::SetBackPixel(g.Draw(), 500, 500, kGreen);
    g.RunScript();
    EXPECT_EQ(g.At(500, 500), kGreen);
    EXPECT_EQ(g.At(101, 51), kRed);
  }
  {
    ScreenGame g("ErasePicture 0\n");
    g.Show(0, 100, 50, 3);
    g.Show(1, 200, 50, 3);
    test::SetBackPixel(g.Draw(), 500, 500, kGreen);
    g.RunScript();
    EXPECT_EQ(g.Draw().FindSprite(0, kNoOwner).picture, nullptr);
    EXPECT_EQ(g.At(101, 51), kWhite);
    EXPECT_EQ(g.At(201, 51), kBlue);
    // Picture 0 was on the list, so the screen was drawn again and the painted pixel is gone.
    EXPECT_EQ(g.At(500, 500), kWhite);
  }
}

TEST(RedrawAll, SettlesStagedSpritesAndDrawsTheWholeScreen) {
  ScreenGame g("RedrawAll\n");
  MainExecutive& e = g.Engine();
  // One sprite is still hidden and about to appear, the other still shown and about to disappear.
  e.draw.AddSprite(e.lzw, 0, 100, 50, 3, kNoOwner, 0, kStageAppear, -1);
  e.draw.AddSprite(e.lzw, 1, 200, 50, 3, kNoOwner, 1, kStageDisappear, -1);
  // The engine's own RedrawAll draws the sprites as they are, without settling them; the two
  // checks below fix that starting state, so the later change comes from the script command.
  e.draw.RedrawAll();
  ASSERT_EQ(g.At(101, 51), kWhite);
  ASSERT_EQ(g.At(201, 51), kBlue);
  g.RunScript();
  const SpriteRecord shown = e.draw.FindSprite(0, kNoOwner);
  ASSERT_NE(shown.picture, nullptr);
  EXPECT_EQ(shown.shown, 1);
  EXPECT_EQ(shown.stage, kStageSettled);
  // Settling a disappearing sprite takes it off the list, while an appearing one becomes shown.
  EXPECT_EQ(e.draw.FindSprite(1, kNoOwner).picture, nullptr);
  EXPECT_EQ(g.At(101, 51), kRed);
  EXPECT_EQ(g.At(201, 51), kWhite);
}

TEST(LayerSwitches, FilterAndGreyLayersShowAtOnceWithACodeAndWaitWith9999) {
  // Red on layer 3 (listed as hidden), green on layer 5.
  constexpr Bgr kRedGrey{85, 85, 85};
  // Grey is the mean of the three channels, 255 / 3 = 85, so pure red and pure green give the same
  // value.
  constexpr Bgr kGreenGrey{85, 85, 85};
  struct Case {
    const char* lines;
    int filter;
    int greyLimit;
    int displayChanged;
    Bgr red;
    Bgr green;
  };
  // With 9999 the setting changes but the pixels stay, as in the last row, where the limit is
  // already -1 and red is still grey. The grey limit includes its own layer: 3 greys layer 3, and
  // 5 greys both sprites. ShowAllLayers also leaves the old pixels, so red stays hidden on the
  // screen.
  const Case cases[] = {
      {"LayerFilterOn 0\n", 1, -1, 0, kWhite, kGreen},
      {"LayerFilterOn 3\n", 1, -1, 0, kWhite, kGreen},
      {"LayerFilterOn 9999\n", 1, -1, 0, kRed, kGreen},
      {"LayerFilterOn 9999\nLayerFilterOff 0\n", 0, -1, 0, kRed, kGreen},
      {"LayerFilterOn 0\nShowAllLayers\n", 0, -1, 0, kWhite, kGreen},
      {"GrayscaleBelow 3 0\n", 0, 3, 0, kRedGrey, kGreen},
      {"GrayscaleBelow 5 0\n", 0, 5, 0, kRedGrey, kGreenGrey},
      {"GrayscaleBelow 3 9999\n", 0, 3, 1, kRed, kGreen},
      {"GrayscaleBelow 3 0\nGrayscaleOff 0\n", 0, -1, 0, kRed, kGreen},
      {"GrayscaleBelow 3 0\nGrayscaleOff 9999\n", 0, -1, 1, kRedGrey, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ScreenGame g(c.lines);
    // The filter hides the layers in this list, so it is set before the script turns the filter
    // on.
    g.Draw().SetHiddenLayers({3});
    g.Show(0, 100, 50, 3);
    g.Show(2, 200, 50, 5);
    g.RunScript();
    EXPECT_EQ(g.Draw().LayerFilterOn(), c.filter != 0);
    EXPECT_EQ(g.Draw().GrayscaleLimit(), c.greyLimit);
    EXPECT_EQ(g.Draw().DisplayChanged(), c.displayChanged);
    EXPECT_EQ(g.At(101, 51), c.red);
    EXPECT_EQ(g.At(201, 51), c.green);
    // Hidden or not, the sprites stay on the list.
    EXPECT_NE(g.Draw().FindSprite(0, kNoOwner).picture, nullptr);
  }
}

TEST(LayerSwitches, AFastForwardStartsNoTransitionAndLeavesTheChangeMarked) {
  for (const char* line : {"LayerFilterOn 1\n", "GrayscaleBelow 3 1\n"}) {
    SCOPED_TRACE(line);
    ScreenGame g(line);
    g.Draw().SetHiddenLayers({3});
    g.Show(0, 100, 50, 3);
    // Started before the script runs, so the command already finds a fast forward in progress and
    // the old pixels stay.
    g.Engine().fastForward.StartToUnread();
    g.RunScript();
    EXPECT_FALSE(g.Draw().TransitionRunning());
    EXPECT_EQ(g.Draw().DisplayChanged(), 1);
    EXPECT_EQ(g.At(101, 51), kRed);
  }
}

TEST(LayerSwitches, FilterOffWakesSequencesOnTheLayersItHid) {
  // The filter is on when the sequence is added to hidden layer 3, so the sequence starts out
  // asleep. Wait 300 holds the script there while the test looks.
  ScreenGame g("LayerFilterOn 9999\nShowPictureAnimation 0 100 50 3\nWait 300\nShowAllLayers\n");
  g.Draw().SetHiddenLayers({3});
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 10 && e.draw.LayerAnimations().empty(); ++i)
    g.game->Step(1);
  // Five steps of 20 make 100, well inside the wait of 300; the check on variable 1 confirms that
  // ShowAllLayers has not run yet.
  for (int i = 0; i < 5; ++i)
    g.game->Step(20);
  ASSERT_EQ(e.GetVariable(1), 0);
  EXPECT_FALSE(e.draw.PictureAnimationsActive());
  g.RunScript();
  // These 150 units are longer than one frame of 100, so the woken sequence has time to show a
  // picture.
  for (int i = 0; i < 15; ++i)
    g.game->Step(10);
  EXPECT_TRUE(e.draw.PictureAnimationsActive());
  // Either frame may be up at this moment, so both pictures of the sequence are accepted.
  EXPECT_TRUE(e.draw.FindSprite(0, kNoOwner).picture != nullptr ||
              e.draw.FindSprite(1, kNoOwner).picture != nullptr);
}

TEST(RemovePictureAnimation, StopsTheFirstEntryOfTheSequenceOnEveryLayer) {
  // Sequence 0 is put on layers 2 and 5, and on layer 5 a second time. Sequence 1 comes before it
  // there, so the removal has to search past the first entry.
  ScreenGame g(
      "ShowPictureAnimation 1 300 50 5\nShowPictureAnimation 0 100 50 2\n"
      "ShowPictureAnimation 0 100 50 5\nShowPictureAnimation 0 100 50 5\nWait 150\n"
      "RemovePictureAnimation 0\n");
  MainExecutive& e = g.Engine();
  g.RunScript();
  // The repeated entry on layer 5 was not added twice; sequence 1 before it stays.
  EXPECT_EQ(e.draw.LayerAnimations().size(), 1u);
  // The map is keyed by layer: layer 2 lost its last entry and is gone, while layer 5 still has
  // sequence 1.
  EXPECT_EQ(e.draw.LayerAnimations().count(5), 1u);
  EXPECT_EQ(e.draw.IsAnimationUnused(0), 1);
  // Once no layer uses the sequence, the cache lets go of it too.
  EXPECT_EQ(e.lzw.CachedAnimation(0), nullptr);
  EXPECT_EQ(e.draw.FindSprite(0, kNoOwner).picture, nullptr);
  EXPECT_EQ(e.draw.FindSprite(1, kNoOwner).picture, nullptr);
  // Running on for 400 units shows that sequence 1 still plays and that sequence 0 does not draw
  // itself again.
  for (int i = 0; i < 20; ++i)
    g.game->Step(20);
  EXPECT_NE(e.draw.FindSprite(2, kNoOwner).picture, nullptr);
  EXPECT_EQ(g.At(101, 51), kWhite);
}

TEST(Background, SetsTheColourOrHoldsAPicture) {
  // A value of 0 or more is a colour, and a negative one names a picture by its size, so -1 is
  // picture 1. 16711680 is 0xFF0000, a colour again, which drops the picture.
  ScreenGame g("Background 0\nRedrawAll\nWait 1\nBackground -1\nWait 1\nBackground 16711680\n");
  MainExecutive& e = g.Engine();
  g.Show(0, 100, 50, 3);
  for (int i = 0; i < 10 && e.draw.BackgroundColour() != 0; ++i)
    g.game->Step(1);
  EXPECT_EQ(e.draw.BackgroundColour(), 0u);
  // One more step lets the RedrawAll line run, so the new colour reaches the pixels.
  g.game->Step(1);
  EXPECT_EQ(g.At(500, 500), (Bgr{0, 0, 0}));
  EXPECT_EQ(g.At(101, 51), kRed);
  for (int i = 0; i < 10 && e.draw.BackgroundPictureNumber() == -1; ++i)
    g.game->Step(1);
  EXPECT_EQ(e.draw.BackgroundPictureNumber(), 1);
  ASSERT_NE(e.draw.BackgroundPicture(), nullptr);
  EXPECT_EQ(e.draw.BackgroundPicture()->number, 1);
  g.RunScript();
  EXPECT_EQ(e.draw.BackgroundColour(), 0xFF0000u);
  EXPECT_EQ(e.draw.BackgroundPicture(), nullptr);
  EXPECT_EQ(e.draw.BackgroundPictureNumber(), -1);
}

TEST(ScreenCommands, NumbersThatNameNothingChangeNothing) {
  // -99 asks for picture 99, which does not exist. -2147483648 has no positive counterpart in 32
  // bits, so it cannot simply be negated.
  const char* const lines[] = {
      "ErasePicture 99\n",
      "RemovePicture 99\n",
      "RemovePictureAnimation 99\n",
      "ShowPictureAnimation 99 0 0 3\n",
      "Background -99\n",
      "Background -2147483648\n",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    ScreenGame g(line);
    g.Show(0, 100, 50, 3);
    g.RunScript();
    // The extra steps give a wrongly started sequence time to show itself.
    for (int i = 0; i < 10; ++i)
      g.game->Step(20);
    MainExecutive& e = g.Engine();
    EXPECT_TRUE(e.draw.LayerAnimations().empty());
    EXPECT_TRUE(e.removedPictures.Empty());
    EXPECT_EQ(e.draw.BackgroundPicture(), nullptr);
    EXPECT_NE(e.draw.FindSprite(0, kNoOwner).picture, nullptr);
    EXPECT_EQ(g.At(101, 51), kRed);
  }
}

TEST(ScreenshotBuffer, MadeOnceWithRowsFromTheBottomAndFreed) {
  // The second command with 0 must keep the existing buffer; the one with 1 frees it.
  ScreenGame g("ScreenshotBuffer 0\nWait 1\nScreenshotBuffer 0\nWait 1\nScreenshotBuffer 1\n");
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 10 && e.screenshotBuffer.Empty(); ++i)
    g.game->Step(1);
  ASSERT_EQ(e.screenshotBuffer.Size(), 1280u * 3 * 720);
  ASSERT_EQ(e.screenshotBuffer.RowCount(), 720u);
  const std::uint8_t* first = e.screenshotBuffer.Data();
  // The bottom row, 719, is stored first and the top row last, at byte 719 × 1280 × 3.
  EXPECT_EQ(e.screenshotBuffer.Row(719), first);
  EXPECT_EQ(e.screenshotBuffer.Row(0), first + 719 * 1280 * 3);
  bool freed = false;
  for (int i = 0; i < 20 && !freed; ++i) {
    g.game->Step(1);
    freed = e.screenshotBuffer.Empty();
    // While the buffer exists its address must not change, which would show that the repeated
    // command had made a new one.
    if (!freed) {
      EXPECT_EQ(e.screenshotBuffer.Data(), first);
    }
  }
  EXPECT_TRUE(freed);
  EXPECT_EQ(e.screenshotBuffer.RowCount(), 0u);
}

}  // namespace
}  // namespace quill
