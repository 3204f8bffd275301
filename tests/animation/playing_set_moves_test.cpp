// A playing set (a cover with a blinking frame over it) moved to another placement, turned into a
// still picture or gliding: what the presented frame and the display list show afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/definition_records.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/set_fixtures.h"

namespace quill {
namespace {

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";
// The presented window's pixels are 0xRRGGBB.
constexpr std::uint32_t kWhite = 0xffffff;
constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kGreen = 0x00ff00;
constexpr std::uint32_t kFrame = 0x008000;
constexpr int kFramePicture = 4;

// Set 3 beside those of AddShowAndClipSets: state 1 red picture 1 (20 x 20), state 2 clip 0 (green
// cover 3, the dark green 4 x 4 frame 4 over its corner, shown 30 ms at a time); placement 0 at
// (0, 0), placement 1 at (100, 50), both on layer 3. The script opens with the clip shown at
// placement 0.
class PlayingSetMoves : public ::testing::Test {
 protected:
  // fastForward: the lines after the wait run fast-forwarded to unread text.
  void Start(const std::string& script, bool fastForward = false) {
    test::KitGame kit;
    test::AddShowAndClipSets(kit);
    kit.archives.Add(
        'f', 3,
        test::DefinitionRecord(kit::WriteAnimationSet,
                               "pictures 0 1\nclips 0\nplacement 0 0 3 0\nplacement 100 50 3 0\n"));
    kit.scripts[0] = "AnimationControl 3 1 2 0 0 1\nWait 300\n" + script + kHalt;
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    Pass(20);
    ASSERT_EQ(Presented(1, 1), kFrame);
    ASSERT_EQ(Presented(12, 12), kGreen);
    if (fastForward)
      Engine().fastForward.StartToUnread();
    Pass(11);  // the wait ends
  }
  MainExecutive& Engine() { return game->Engine(); }
  void Pass(int n, std::uint32_t ms = 10) {
    for (int i = 0; i < n; ++i)
      game->Step(ms);
  }
  std::uint32_t Presented(int x, int y) {
    return game->Platform().window.Surface().PixelAt(x, y) & 0xffffff;
  }
  // Sprites of the display list that show the clip's frame.
  int FrameSprites() {
    int n = 0;
    for (const auto& [layer, r] : Engine().draw.Sprites())
      n += r.pictureNumber == kFramePicture ? 1 : 0;
    return n;
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(PlayingSetMoves, AWholeScreenTransitionTakesTheCoverWhereTheFramesPlay) {
  // At once with code 13, or staged and revealed by the next transition.
  for (const char* move : {"AnimationControl 3 1 2 1 13 1\n",
                           "AnimationControl 3 1 2 1 9999 1\nApplyTransition 13\n"}) {
    SCOPED_TRACE(move);
    Start(move);
    Pass(300);
    ASSERT_FALSE(Engine().draw.TransitionRunning());
    EXPECT_EQ(Presented(12, 12), kWhite);
    EXPECT_EQ(Presented(1, 1), kWhite);
    EXPECT_EQ(Presented(112, 62), kGreen);
    EXPECT_EQ(Presented(101, 51), kFrame);
    EXPECT_EQ(Engine().draw.FindSprite(3, 3).x, 100);
    EXPECT_EQ(Engine().draw.FindSprite(3, 3).y, 50);
  }
}

TEST_F(PlayingSetMoves, ASetThatBecomesAStillPictureKeepsNoFrameOfItsClip) {
  struct Case {
    const char* what;
    const char* script;
  };
  // Each ends with the still picture at placement 1; the frame's place at placement 0 is bare.
  const Case cases[] = {
      {"its own transition, then moved",
       "AnimationControl 3 1 1 0 5 1\nWait 100\nAnimationControl 3 1 1 1 5 1\n"},
      {"at once, then moved", "AnimationControl 3 1 1 0 0 1\nAnimationControl 3 1 1 1 0 1\n"},
      {"its own transition, then hidden",
       "AnimationControl 3 1 1 0 5 1\nWait 100\nAnimationControl 3 0 5 1\n"
       "AnimationControl 3 1 1 1 0 1\n"},
      {"a glide", "AnimationControl 3 2 1 0 1 100\n"},
      {"a glide that input may finish", "AnimationControl 3 3 1 0 1 100\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    Pass(300);
    ASSERT_FALSE(Engine().draw.TransitionRunning());
    EXPECT_EQ(FrameSprites(), 0);
    EXPECT_EQ(Presented(1, 1), kWhite);
    EXPECT_EQ(Presented(12, 12), kWhite);
    EXPECT_EQ(Presented(110, 60), kRed);
  }
}

TEST_F(PlayingSetMoves, AGlidingSetsFramesFollowItAndPlayAtItsEnd) {
  for (const char* glide :
       {"AnimationControl 3 2 2 0 1 100\n", "AnimationControl 3 3 2 0 1 100\n"}) {
    SCOPED_TRACE(glide);
    Start(glide);
    Pass(5);
    ASSERT_TRUE(Engine().setCommands.Moves().Active());
    // Halfway the frames are gone from where the glide began; the cover glides alone.
    EXPECT_EQ(Presented(1, 1), kWhite);
    EXPECT_EQ(FrameSprites(), 0);
    Pass(100);
    ASSERT_FALSE(Engine().setCommands.Moves().Active());
    EXPECT_EQ(Presented(1, 1), kWhite);
    EXPECT_EQ(Presented(12, 12), kWhite);
    EXPECT_EQ(Presented(112, 62), kGreen);
    EXPECT_EQ(Presented(101, 51), kFrame);
    EXPECT_EQ(FrameSprites(), 1);
  }
}

TEST_F(PlayingSetMoves, AFastForwardLeavesNoFrameBehindAndPlaysAGlidersFramesAtItsTarget) {
  struct Case {
    const char* what;
    const char* script;
    std::uint32_t at112;  // presented pixel (112, 62)
    std::uint32_t at101;  // presented pixel (101, 51)
    int frames;           // sprites of the clip's frame
  };
  const Case cases[] = {
      {"turned into a still picture at placement 1", "AnimationControl 3 1 1 1 5 1\n", kRed, kRed,
       0},
      {"a glide to a still picture", "AnimationControl 3 2 1 0 1 100\n", kRed, kRed, 0},
      {"a glide in its clip", "AnimationControl 3 2 2 0 1 100\n", kGreen, kFrame, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(std::string(c.script) + "EndSkipAll\n", true);
    Pass(10);
    ASSERT_EQ(Engine().fastForward.SkipToUnread(), 0);
    EXPECT_EQ(Presented(1, 1), kWhite);
    EXPECT_EQ(Presented(12, 12), kWhite);
    EXPECT_EQ(Presented(112, 62), c.at112);
    EXPECT_EQ(Presented(101, 51), c.at101);
    EXPECT_EQ(FrameSprites(), c.frames);
  }
}

}  // namespace
}  // namespace quill
