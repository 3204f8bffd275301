#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

constexpr int kW = 16;
constexpr int kH = 8;

// A 16 × 8 renderer whose screen shows the old snapshot (100 in every byte) with a new one of
// 200, and a rule whose value at column x is 17x on even rows (from the bottom) and 17(15 − x)
// on odd ones.
struct RuleScreens {
  RuleScreens() {
    d.CreateSurface(kW, kH, 0, 10);
    const test::Snapshots snap = test::GiveSnapshots(d, 0, 0, kW, kH);
    std::memset(snap.before->colourPlane.data(), 100, kW * kH * 3);
    std::memset(snap.after->colourPlane.data(), 200, kW * kH * 3);
    d.PutPictureBack(*snap.before);
    PicturePtr rule = test::SnapshotPicture(0, 0, kW, kH);
    for (int r = 0; r < kH; ++r) {
      for (int x = 0; x < kW; ++x)
        rule->colourPlane.data()[r * kW + x] =
            static_cast<std::uint8_t>(17 * (r % 2 == 0 ? x : 15 - x));
    }
    d.SetRulePicture(rule);
  }
  void Start(int code, int steps) {
    d.ClipToNewScreen();
    d.MarkScreenTransition(code);
    d.ArmTransition(code, {steps, 10}, now);
  }
  void Step() {
    now += 10;
    ASSERT_TRUE(d.StepTransition(now));
  }
  // The bytes of row r from the bottom, one per pixel (all three channels must agree).
  std::vector<int> Row(int r) const {
    std::vector<int> out;
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t* p = d.Bits() + (r * kW + x) * 3;
      out.push_back(p[0] == p[1] && p[1] == p[2] ? p[0] : -1);
    }
    return out;
  }
  // Even rows show `even`, odd rows its mirror.
  void ExpectRows(const std::vector<int>& even, const std::string& where) const {
    const std::vector<int> odd(even.rbegin(), even.rend());
    for (int r = 0; r < kH; ++r)
      EXPECT_EQ(Row(r), r % 2 == 0 ? even : odd) << where << ", row " << r;
  }
  CDraw d;
  std::uint32_t now = 1000;
};

TEST(RuleTransition, TheSoftRuleBlendsABandOfRuleValuesAndCopiesThoseAboveIt) {
  RuleScreens s;
  s.Start(1001, 290);
  // Level 0: only value 255 enters the band: 200 + ((100 − 200) × 210 >> 8) = 117.
  s.Step();
  s.ExpectRows({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 117},
               "level 0");
  for (int k = 1; k < 32; ++k)
    s.Step();
  // Level 128 (the 33rd step): 136 has blended at levels 120, 124 and 128 (143), 153 seven
  // times (173), 170 eleven times (186), 187 sixteen times (193); 204 and up are copied.
  s.Step();
  s.ExpectRows({100, 100, 100, 100, 100, 100, 100, 100, 143, 173, 186, 193, 200, 200, 200, 200},
               "level 128");
  int steps = 33;
  while (s.d.TransitionRunning() && steps < 200) {
    s.Step();
    ++steps;
  }
  // 64 levels from 0 to 252, then nine at the capped 256; the last one completes.
  EXPECT_EQ(steps, 73);
  s.ExpectRows(std::vector<int>(kW, 200), "end");
  EXPECT_EQ(s.d.Transition().maskPicture, nullptr);
}

TEST(RuleTransition, TheHardRuleCopiesEachPixelOnceItsValuePlusTheLevelReaches255) {
  RuleScreens s;
  s.Start(10001, 255);
  s.Step();  // level 0
  s.ExpectRows({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 200},
               "level 0");
  for (int k = 1; k <= 40; ++k)
    s.Step();  // level 120: 136 + 120 reaches 255, 119 + 120 does not
  s.ExpectRows({100, 100, 100, 100, 100, 100, 100, 100, 200, 200, 200, 200, 200, 200, 200, 200},
               "level 120");
  for (int k = 41; k < 84; ++k)
    s.Step();
  s.Step();  // level 252: only the value 0 is left
  s.ExpectRows({100, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200},
               "level 252");
  ASSERT_TRUE(s.d.TransitionRunning());
  s.Step();  // level 255, the 86th step, completes
  EXPECT_FALSE(s.d.TransitionRunning());
  s.ExpectRows(std::vector<int>(kW, 200), "end");
}

// On a screen of whole runs of 32 pixels and a last part one, with rule values that change from
// pixel to pixel, a hard rule step at each level copies exactly the pixels whose value plus the
// level reaches 255.
TEST(RuleTransition, TheHardRuleCopiesEveryPixelItsRuleValueCallsForOnAWideScreen) {
  constexpr int kWide = 100;
  constexpr int kRows = 6;
  constexpr std::size_t kBytes = std::size_t{kWide} * kRows * 3;
  for (const int level : {0, 60, 126, 201, 252}) {
    CDraw d;
    d.CreateSurface(kWide, kRows, 0, 10);
    const test::Snapshots snap = test::GiveSnapshots(d, 0, 0, kWide, kRows);
    for (std::size_t i = 0; i < kBytes; ++i) {
      snap.before->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7 + 1);
      snap.after->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    d.PutPictureBack(*snap.before);
    PicturePtr rule = test::SnapshotPicture(0, 0, kWide, kRows);
    for (int p = 0; p < kWide * kRows; ++p)
      rule->colourPlane.data()[p] = static_cast<std::uint8_t>((p * 37 + p / 9) % 256);
    d.ClipToNewScreen();
    d.MarkScreenTransition(10001);
    d.ArmTransition(10001, {255, 10}, 0);
    d.SetRulePicture(rule);
    d.SeekTransitionStep(level);
    ASSERT_TRUE(d.StepTransition(10));
    for (int p = 0; p < kWide * kRows; ++p) {
      const bool copied = rule->colourPlane.data()[p] + level >= 255;
      const std::uint8_t* want = (copied ? snap.after : snap.before)->colourPlane.data() + p * 3;
      ASSERT_EQ(std::memcmp(d.Bits() + p * 3, want, 3), 0) << "level " << level << ", pixel " << p;
    }
  }
}

TEST(TransitionFaults, ArmingRewindsTheStepsAndUnphotographedTransitionsReplayNothing) {
  RuleScreens s;
  s.d.SeekTransitionStep(5);
  s.d.ArmTransition(3, {8, 50}, 0);
  EXPECT_EQ(s.d.Transition().stepIndex, 0);
  // Snapshots count once: the first transition after them takes them, a second one does not.
  s.d.ClipToNewScreen();
  EXPECT_TRUE(s.d.TakeFreshSnapshots());
  EXPECT_FALSE(s.d.TakeFreshSnapshots());
}

TEST(TransitionFaults, ACapturedPictureIsDrawnBack) {
  CDraw d;
  d.CreateSurface(kW, kH, 0, 10);
  d.FillRect({0, 0, kW, kH}, 0x00112233);
  PicturePtr shot = CPicture::Create();
  shot->colourOnly = 1;
  shot->Allocate(0, 0, kW, kH);
  d.CaptureToPicture(*shot);
  EXPECT_EQ(shot->number, kCapturedPicture);
  d.FillRect({0, 0, kW, kH}, 0);
  d.DrawPicture(*shot);
  EXPECT_EQ(d.Bits()[0], 0x11);
  EXPECT_EQ(d.Bits()[2], 0x33);
}

// A game with picture 1, a 20 × 20 square of red 0x40 on the white background, shown at (100, 100)
// by the test, and rule pictures: 'n' 0 a full-screen horizontal gradient, 'n' 1 a rule smaller
// than the screen.
struct RuleGame {
  RuleGame() {
    test::KitGame kit;
    kit.scripts[0] = "@halt\nGotoLine @halt\n";
    kit.archives.Add('b', 0, test::OpaquePicture(20, 20, 0x10, 0, 0));
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 0x40, 0, 0));
    kit::RgbaImage rule{1280, 720, std::vector<std::uint8_t>(1280 * 720 * 4, 0xFF)};
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        std::uint8_t* p = &rule.rgba[(y * 1280 + x) * 4];
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x / 5);
      }
    }
    kit.archives.Add('n', 0, kit::WriteRuleItem(rule));
    kit.archives.Add('n', 1,
                     kit::WriteRuleItem({64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 9)}));
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
    game->Step(1);
  }
  MainExecutive& Engine() { return game->Engine(); }
  // Stages the square and starts code with the divisor.
  void Start(int code, int divisor) {
    MainExecutive& e = Engine();
    e.draw.AddSprite(e.lzw, 1, 100, 100, 1, -1, 0, kStageAppear, -1);
    e.draw.MarkScreenTransition(code);
    e.transitions.BeginScreenTransition(1);
    e.transitions.StartTransition(code, divisor);
  }
  int Red(int x, int y) {
    const CDraw& d = Engine().draw;
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + 2];
  }
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(StartTransition, SettingsAndRulePicturesDecideTheStepsOrAnImmediateEnd) {
  struct Case {
    const char* what;
    int code, divisor, skipMode, whileSkipping, off, windowSkip;
    int running, steps, interval;
  };
  const Case cases[] = {
      {"dissolve", 1, 1, 0, 1, 0, 0, 1, 8, 50},
      {"skip mode with the window's skip flag divides by 3", 1, 1, 1, 0, 0, 1, 1, 8, 16},
      {"the cross-fade in skip mode", 2, 1, 1, 0, 0, 1, 1, 25, 3},
      {"skip mode without the flag keeps the divisor", 1, 2, 1, 0, 0, 0, 1, 8, 25},
      {"off while skipping", 1, 1, 1, 1, 0, 1, 0, 0, 0},
      {"transitions off", 13, 1, 0, 1, 1, 0, 0, 0, 0},
      {"soft rule", 1001, 1, 0, 1, 0, 0, 1, 290, 10},
      {"hard rule", 10001, 1, 0, 1, 0, 0, 1, 255, 10},
      {"a divisor other than 1 is the rule's step count", 1001, 40, 0, 1, 0, 0, 1, 40, 10},
      {"code 1000 names no rule", 1000, 1, 0, 1, 0, 0, 0, 0, 0},
      {"no such rule entry", 1003, 1, 0, 1, 0, 0, 0, 0, 0},
      {"a rule smaller than the screen", 10002, 1, 0, 1, 0, 0, 0, 0, 0},
      {"beyond the hard rules", 12000, 1, 0, 1, 0, 0, 0, 0, 0},
      {"the stamps without their command", 2001, 1, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RuleGame g;
    MainExecutive& e = g.Engine();
    if (c.skipMode != 0)
      e.fastForward.StartSkipMode();
    e.transitions.Settings().offWhileSkipping = c.whileSkipping;
    e.transitions.Settings().off = c.off;
    e.textWin.SetSkip(c.windowSkip);
    g.Start(c.code, c.divisor);
    EXPECT_EQ(e.draw.TransitionRunning(), c.running != 0) << c.what;
    if (c.running == 1) {
      EXPECT_EQ(e.draw.Transition().stepCount, c.steps) << c.what;
      EXPECT_EQ(e.draw.Transition().stepInterval, c.interval) << c.what;
      EXPECT_EQ(g.Red(110, 110), 0xFF) << c.what;  // the old screen until the steps draw
    } else {
      EXPECT_EQ(g.Red(110, 110), 0x40) << c.what;  // the new screen at once
    }
  }
}

TEST(StartTransition, ARuleTransitionRunsOnTheTickAndEndsOnTheNewScreen) {
  RuleGame g;
  MainExecutive& e = g.Engine();
  g.Start(1001, 1);
  int passes = 0;
  while (e.draw.TransitionRunning() && passes < 500) {
    g.game->Step(10);
    ++passes;
  }
  EXPECT_EQ(passes, 73);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_EQ(e.draw.Transition().maskPicture, nullptr);
}

TEST(TransitionFaults, ATransitionWithNothingStagedRunsOverTheCurrentScreen) {
  RuleGame g;
  MainExecutive& e = g.Engine();
  g.Start(3, 1);
  while (e.draw.TransitionRunning())
    g.game->Step(50);
  ASSERT_EQ(g.Red(110, 110), 0x40);
  // Drawn since: the square is covered; then a transition starts with nothing staged.
  e.draw.FillRect({100, 100, 120, 120}, 0x00FF0000);
  e.draw.MarkScreenTransition(3);
  e.transitions.BeginScreenTransition(1);
  e.transitions.StartTransition(3, 1);
  // The blinds run their eight steps over the screen as it is: no column comes back from the
  // previous new screen.
  int steps = 0;
  while (e.draw.TransitionRunning() && steps < 20) {
    g.game->Step(50);
    ++steps;
    for (int x = 104; x < 112; ++x)
      ASSERT_EQ(g.Red(x, 110), 0) << x << " at step " << steps;
  }
  EXPECT_EQ(steps, 8);
}

}  // namespace
}  // namespace quill
