#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/stamp_layout.h"
#include "platform/headless/headless_clock.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

constexpr int kW = 16;
constexpr int kH = 8;

// A 16 × 8 renderer with old snapshot 10 and new snapshot 200, the old one on the screen.
struct Screens {
  Screens() {
    d.CreateSurface(kW, kH, 0, 10);
    const test::Snapshots snap = test::GiveSnapshots(d, 0, 0, kW, kH);
    std::memset(snap.before->colourPlane.data(), 10, kW * kH * 3);
    std::memset(snap.after->colourPlane.data(), 200, kW * kH * 3);
    d.PutPictureBack(*snap.before);
    d.ClipToNewScreen();
    d.MarkScreenTransition(0);
  }
  int Blue(int x, int r) const { return d.Bits()[(r * kW + x) * 3]; }
  CDraw d;
  platform::HeadlessClock clock;
};

TEST(TimedZoom, ScalesDownToTheMagnificationAndBackInSixtyStepsPacedStrictly) {
  Screens s;
  // Magnification 2000 about the centre.
  s.d.SetZoomFocus(8, 4, 8, 4);
  s.d.StartTimedZoom(2000);
  s.d.ArmTransition(2000, *CDraw::TransitionSteps(2000, 1, kW, kH), s.clock.TickCount());
  s.clock.Advance(30);
  EXPECT_FALSE(s.d.TickZoomEffect(s.clock));  // equal to the interval is not due
  int steps = 0;
  while (s.d.TransitionRunning() && steps < 100) {
    s.clock.Advance(31);
    if (s.d.TickZoomEffect(s.clock))
      ++steps;
    if (steps == 30) {
      EXPECT_NEAR(s.d.Transition().zoomStamp.zoomScale, 0.5, 1e-9);
    }
  }
  EXPECT_EQ(steps, 60);
  EXPECT_EQ(s.d.Transition().zoomStamp.zoomScale, 1.0);
  EXPECT_EQ(s.d.Transition().zoomStamp.zoomRunning, 0);
  for (int i = 0; i < kW * kH * 3; ++i)
    ASSERT_EQ(s.d.Bits()[i], 200) << i;
}

TEST(Stamps, GroupsGatherOnTheOldScreenHoldOverTheNewOneAndLiftOldestFirst) {
  Screens s;
  // Three groups of a 2 × 2 tile of 99: one stamp, two, one.
  PicturePtr tile = CPicture::Create();
  tile->colourOnly = 1;
  tile->Allocate(0, 0, 2, 2);
  tile->number = 5;
  std::memset(tile->colourPlane.data(), 99, 12);
  s.d.StartStamps(tile, {{0, 6}, {4, 6}, {8, 6}, {12, 6}}, {1, 2, 1});
  s.d.ArmTransition(2001, {6, 50}, s.clock.TickCount());
  LZW lzw;
  // Blue of columns 0, 4, 8 and 12 of the bottom row after each step (99 stamped).
  const int expected[6][4] = {{99, 10, 10, 10},  {99, 99, 99, 10},    {99, 99, 99, 99},
                              {200, 99, 99, 99}, {200, 200, 200, 99}, {200, 200, 200, 200}};
  for (int k = 0; k < 6; ++k) {
    const int wait = k == 3 ? 500 : 50;
    s.clock.Advance(static_cast<std::uint32_t>(wait));
    EXPECT_FALSE(s.d.TickStampEffect(lzw, s.clock)) << k;
    s.clock.Advance(1);
    ASSERT_TRUE(s.d.TickStampEffect(lzw, s.clock)) << k;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(s.Blue(4 * i, 0), expected[k][i]) << "step " << k << " stamp " << i;
  }
  EXPECT_FALSE(s.d.TransitionRunning());
  EXPECT_EQ(s.d.Transition().zoomStamp.stampRunning, 0);
  EXPECT_EQ(s.d.Transition().zoomStamp.stampPicture, nullptr);
}

TEST(Stamps, TheGridIsLaidOutFromTheRightInAntiDiagonalGroups) {
  std::vector<std::pair<int, int>> positions;
  std::vector<int> groups;
  // A 100 × 100 tile: 12 + 1 columns 106 apart, 7 + 1 rows 102 apart, spread by 80 / 12 and
  // 20 / 7.
  ASSERT_TRUE(LayOutStamps(1280, 720, 100, 100, 0, positions, groups));
  ASSERT_EQ(groups.size(), 20u);  // 8 + 13 − 1 diagonals
  EXPECT_EQ(positions.size(), 104u);
  EXPECT_EQ((std::vector<int>(groups.begin(), groups.begin() + 9)),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
  EXPECT_EQ(groups.back(), 1);
  EXPECT_EQ(positions[0], (std::pair<int, int>{1180, 0}));
  EXPECT_EQ(positions[1], (std::pair<int, int>{1080, 0}));    // row 0, column 1: 1080.67
  EXPECT_EQ(positions[2], (std::pair<int, int>{1180, 99}));   // row 1, column 0: 99.14
  EXPECT_EQ(positions[5], (std::pair<int, int>{1180, 198}));  // row 2, column 0: 198.29

  struct Bad {
    int w, h, overlap;
  };
  // Overlaps as wide as the tile, tiles larger than the screen and no tile at all lay out nothing.
  for (const Bad& b : {Bad{100, 100, 100}, Bad{100, 100, 150}, Bad{1400, 100, 0}, Bad{100, 800, 0},
                       Bad{0, 0, 0}}) {
    EXPECT_FALSE(LayOutStamps(1280, 720, b.w, b.h, b.overlap, positions, groups))
        << b.w << "x" << b.h << " " << b.overlap;
    EXPECT_TRUE(groups.empty());
  }
  // A grid of one row is stamped too: one tile a group.
  ASSERT_TRUE(LayOutStamps(1280, 720, 128, 720, 0, positions, groups));
  EXPECT_EQ(groups, std::vector<int>(10, 1));
}

// A game that runs the timed zoom or the stamps over a change, then sets variable 1.
struct EffectGame {
  // staged false: the square is on the screen before the effect, and nothing is staged.
  explicit EffectGame(const std::string& line, bool staged = true) {
    test::KitGame kit;
    kit.scripts[0] = line + "\nSetVar $1 5\n@halt\nGotoLine @halt\n";
    kit.system.keys.push_back({"NV:", 10});
    kit.archives.Add('b', 0, test::OpaquePicture(100, 100, 0x30, 0, 0));
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 0x40, 0, 0));
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
    MainExecutive& e = game->Engine();
    e.draw.AddSprite(e.lzw, 1, 100, 100, 1, -1, staged ? 0 : 1,
                     staged ? kStageAppear : kStageSettled, -1);
    if (!staged)
      e.draw.RedrawAll();
  }
  int Red(int x, int y) {
    const CDraw& d = game->Engine().draw;
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + 2];
  }
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(ZoomAndStampCommands, RunOverTheStagedChangeAndEndOnIt) {
  struct Case {
    const char* line;
    int minPasses;
  };
  const Case cases[] = {
      {"TimedEffect 640 360 1500 100 2000", 60},  // the second focus is taken at the edge
      {"TimedEffect 640 360 640 360 0", 60},      // no magnification: a zoom of 1
      {"TileEffect 0 0", 40},                     // 20 groups, two steps each
      {"TileEffect 0 100", 0},                    // an overlap as wide as the tile
      {"TileEffect 9 0", 0},                      // no such picture
  };
  for (const Case& c : cases) {
    EffectGame g(c.line);
    MainExecutive& e = g.game->Engine();
    int held = 0;
    for (int pass = 0; pass < 400 && e.GetVariable(1) == 0; ++pass) {
      g.game->Step(40);
      held += e.draw.TransitionRunning() ? 1 : 0;
    }
    EXPECT_EQ(e.GetVariable(1), 5) << c.line;
    EXPECT_GE(held, c.minPasses) << c.line;
    if (c.minPasses == 0) {
      EXPECT_LE(held, 1) << c.line;
    }
    EXPECT_EQ(g.Red(110, 110), 0x40) << c.line;
    EXPECT_EQ(
        e.draw.Transition().zoomStamp.zoomRunning + e.draw.Transition().zoomStamp.stampRunning, 0)
        << c.line;
  }
}

// With nothing staged both effects play over the scene as it stands: an accent on it.
TEST(ZoomAndStampCommands, WithNothingStagedRunOverTheCurrentScene) {
  struct Case {
    const char* line;
    int x, y, red;  // a point that shows red at some step of the effect
  };
  const Case cases[] = {
      // Twice magnified about the square's corner (110, 110): at scale 0.5, (125, 125) shows
      // (62 + 55, 719 - (297 + 305)) = (117, 117), inside the square.
      {"TimedEffect 110 110 110 110 2000", 125, 125, 0x40},
      // Every stamp is down over the screen between the two halves.
      {"TileEffect 0 0", 640, 360, 0x30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EffectGame g(c.line, false);
    MainExecutive& e = g.game->Engine();
    ASSERT_EQ(g.Red(c.x, c.y), 0xFF);
    ASSERT_EQ(g.Red(110, 110), 0x40);
    int held = 0;
    int shown = 0;
    for (int pass = 0; pass < 400 && e.GetVariable(1) == 0; ++pass) {
      g.game->Step(40);
      held += e.draw.TransitionRunning() ? 1 : 0;
      shown += g.Red(c.x, c.y) == c.red;
    }
    EXPECT_EQ(e.GetVariable(1), 5);
    EXPECT_GE(held, 40);
    EXPECT_GT(shown, 0);
    // It ends on the scene it began with.
    EXPECT_EQ(g.Red(c.x, c.y), 0xFF);
    EXPECT_EQ(g.Red(110, 110), 0x40);
  }
}

TEST(ZoomAndStampCommands, TheFocusIsClampedToTheScreenAndAFastForwardStartsNothing) {
  EffectGame g("TimedEffect 1500 -20 300 900 2000");
  MainExecutive& e = g.game->Engine();
  e.fastForward.StartToUnread();
  for (int pass = 0; pass < 10 && e.GetVariable(1) == 0; ++pass)
    g.game->Step(40);
  EXPECT_EQ(e.draw.Transition().zoomStamp.zoomFocusIn.fromRight, 0);
  EXPECT_EQ(e.draw.Transition().zoomStamp.zoomFocusIn.y, 0);
  EXPECT_EQ(e.draw.Transition().zoomStamp.zoomFocusOut.fromRight, 980);
  EXPECT_EQ(e.draw.Transition().zoomStamp.zoomFocusOut.y, 720);
  EXPECT_EQ(e.draw.Transition().zoomStamp.zoomRunning, 0);
  EXPECT_FALSE(e.draw.TransitionRunning());
}

}  // namespace
}  // namespace quill
