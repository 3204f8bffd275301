/*
 * Drives the renderer's flash, shake, colour flash and zoom pulse with clock values given by hand,
 * then runs the script commands that start them in a headless game. The small screen is painted
 * with its own coordinates, so a pixel read back tells which source pixel it shows. An effect is
 * started once and then advanced by StepScreenEffect, which returns 1 when it took a step and 0
 * when none was due or nothing was running. The game tests check that the script waits for a
 * running effect, and that skipping, the settings or a fast-forward can leave it out or stop it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/c_draw.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

constexpr int kW = 16;
constexpr int kH = 8;

// A 16 × 8 screen where pixel (x, r) (r from the bottom) holds blue x, green r, red 77.
struct EffectScreen {
  EffectScreen() {
    d.CreateSurface(kW, kH, 0, 10);
    for (int r = 0; r < kH; ++r) {
      for (int x = 0; x < kW; ++x) {
        std::uint8_t* p = d.Bits() + (r * kW + x) * 3;
        p[0] = static_cast<std::uint8_t>(x);
        p[1] = static_cast<std::uint8_t>(r);
        p[2] = 77;
      }
    }
  }
  // Widened to int, so that expectations can be built from int coordinates and a failure prints
  // numbers instead of characters.
  std::array<int, 3> At(int x, int r) const {
    const std::uint8_t* p = d.Bits() + (r * kW + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // Has to match what the constructor paints: a single pixel left moved or filled makes it false.
  bool ShowsScene() const {
    for (int r = 0; r < kH; ++r) {
      for (int x = 0; x < kW; ++x) {
        if (At(x, r) != std::array<int, 3>{x, r, 77})
          return false;
      }
    }
    return true;
  }
  bool Filled(std::array<int, 3> bgr) const {
    for (int r = 0; r < kH; ++r) {
      for (int x = 0; x < kW; ++x) {
        if (At(x, r) != bgr)
          return false;
      }
    }
    return true;
  }
  CDraw d;
};

TEST(ScreenEffect, AFlashFillsWhiteOnEvenStepsAndPutsTheScreenBackOnOddOnes) {
  EffectScreen s;
  s.d.StartFlash();
  // StartFlash is given no time, so the first step is due at whatever clock value arrives first,
  // here 5.
  std::uint32_t now = 5;
  for (int k = 0; k < 8; ++k) {
    // A white frame lasts one clock step; the screen comes back for 70 ms.
    const int wait = k == 0 ? 0 : (k % 2 == 1 ? 1 : 71);
    // One millisecond before the due time nothing may happen. The steps fall at 5, 6, 77, 78, 149,
    // 150, 221 and 222; after a white frame the early call simply repeats the time of the last
    // step.
    if (wait > 0) {
      EXPECT_EQ(s.d.StepScreenEffect(now + wait - 1), 0) << k;
    }
    now += wait;
    ASSERT_EQ(s.d.StepScreenEffect(now), 1) << k;
    EXPECT_TRUE(k % 2 == 0 ? s.Filled({255, 255, 255}) : s.ShowsScene()) << k;
  }
  EXPECT_FALSE(s.d.ScreenEffectRunning());
  // Nothing of it is left to draw.
  EXPECT_EQ(s.d.StepScreenEffect(now + 1000), 0);
  EXPECT_TRUE(s.ShowsScene());
}

TEST(ScreenEffect, AShakeMovesThePresentedPictureAndRestsAtZero) {
  EffectScreen s;
  s.d.StartShake();
  // The eighth offset has to be 0, or the presented picture would stay displaced once the shake is
  // over.
  const int offsets[8] = {-10, 10, -10, 10, -10, 10, -10, 0};
  std::uint32_t now = 100;
  for (int k = 0; k < 8; ++k) {
    if (k > 0) {
      EXPECT_EQ(s.d.StepScreenEffect(now + 50), 0) << k;  // due only after more than 50 ms
      now += 51;
    }
    ASSERT_EQ(s.d.StepScreenEffect(now), 1);
    EXPECT_EQ(s.d.Shake().y, offsets[k]) << k;
  }
  EXPECT_FALSE(s.d.ScreenEffectRunning());
  // The movement is reported through Shake(); the back buffer ends with the pixels it started
  // with.
  EXPECT_TRUE(s.ShowsScene());
}

TEST(ScreenEffect, AColourFlashTakesTwoStepsACountAtTheDurationOverTheCount) {
  EffectScreen s;
  // The return value is the time per step, 300 / 3 = 100. The colour has red in its low byte while
  // pixels are stored blue first, so 0x0000FF reads back as {0, 0, 255}.
  EXPECT_EQ(s.d.StartColourFlash(3, 300, 0x0000FF), 100);
  std::uint32_t now = 0;
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(s.d.StepScreenEffect(now), 1);
    // Three counts make six steps, a fill and a restore for each, and the sixth (k = 5) already
    // ends the effect.
    EXPECT_EQ(s.d.ScreenEffectRunning(), k < 5) << k;
    EXPECT_TRUE(k % 2 == 0 ? s.Filled({0, 0, 255}) : s.ShowsScene()) << k;
    now += 101;
  }
  EXPECT_FALSE(s.d.ScreenEffectRunning());
}

TEST(ScreenEffect, AZoomPulseScalesTheScreenAboutItsCentre) {
  struct Case {
    int perMille;
    int x, r;                     // a back-buffer pixel after the first step
    std::array<int, 3> expected;  // blue x, green r of the source pixel it shows
  };
  // At 500 the shrunken picture covers columns 4 to 11 and rows 2 to 5, where the source stays
  // inside 16 × 8. Pixel (12, 0) would need source (16, −4), so it keeps its old value.
  const Case cases[] = {
      // 1000 redraws the screen as it is.
      {1000, 5, 3, {5, 3, 77}},
      // 2000: x0 = (16 − 8) / 2 = 4, y0 = (8 − 4) / 2 = 2, source (j / 2 + 4, r / 2 + 2).
      {2000, 0, 0, {4, 2, 77}},
      {2000, 15, 7, {11, 5, 77}},
      {2000, 9, 4, {8, 4, 77}},
      // 500: x0 = −8, y0 = −4, source (2j − 8, 2r − 4); columns 0 to 3 keep what they showed.
      {500, 5, 3, {2, 2, 77}},
      {500, 2, 3, {2, 3, 77}},
      {500, 12, 0, {12, 0, 77}},
  };
  for (const Case& c : cases) {
    EffectScreen s;
    // One count over 100 ms gives two steps: the first scales, and the second, taken at 101,
    // restores the screen.
    s.d.StartZoomPulse(1, 100, c.perMille);
    ASSERT_EQ(s.d.StepScreenEffect(0), 1);
    EXPECT_EQ(s.At(c.x, c.r), c.expected) << c.perMille << " at " << c.x << "," << c.r;
    ASSERT_EQ(s.d.StepScreenEffect(101), 1);
    EXPECT_TRUE(s.ShowsScene()) << c.perMille;
    EXPECT_FALSE(s.d.ScreenEffectRunning());
  }
}

TEST(ScreenEffect, CountsAndFactorsOfNoneStartNothing) {
  struct Case {
    int count, ms, perMille;
  };
  for (const Case& c : {Case{0, 300, 1500}, Case{-2, 300, 1500}, Case{2, 300, 0}}) {
    EffectScreen s;
    s.d.StartZoomPulse(c.count, c.ms, c.perMille);
    EXPECT_FALSE(s.d.ScreenEffectRunning());
    // The case with factor 0 has a valid count of 2, which would start a colour flash, so that
    // check is kept to the bad counts.
    if (c.perMille != 0) {
      EXPECT_EQ(s.d.StartColourFlash(c.count, c.ms, 0xFF), 0);
      EXPECT_FALSE(s.d.ScreenEffectRunning());
    }
  }
}

// A game whose script starts an effect and then sets variable 1.
struct EffectGame {
  explicit EffectGame(const std::string& effect) {
    test::KitGame kit;
    // Variable 1 becomes 5 once the script gets past the effect; the loop at @halt then keeps the
    // script from running off its end.
    kit.scripts[0] = effect + "\nSetVar $1 5\n@halt\nGotoLine @halt\n";
    kit.system.keys.push_back({"NV:", 10});
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
  }
  MainExecutive& Engine() { return game->Engine(); }
  // Declared before the game, so the directory is removed after the game that was started from it
  // is destroyed.
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(ScreenEffectCommands, EffectsHoldTheScriptUntilTheyEndUnlessTheSettingsLeaveThemOut) {
  struct Case {
    const char* line;
    int skipMode, whileSkipping, off;
    bool holds;
  };
  const Case cases[] = {
      {"Flash", 0, 1, 0, true},
      {"Shake", 0, 1, 0, true},
      {"ColourFlash 2 100 255", 0, 1, 0, true},
      {"ZoomPulse 2 100 1500", 0, 1, 0, true},
      {"Shake", 1, 1, 0, false},
      {"Shake", 1, 0, 0, true},
      {"Flash", 0, 0, 1, false},
      {"ColourFlash 2 100 255", 0, 1, 1, false},
      {"ZoomPulse 2 100 1500", 1, 1, 0, false},
      {"ZoomPulse 0 100 1500", 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    EffectGame g(c.line);
    MainExecutive& e = g.Engine();
    if (c.skipMode != 0)
      e.fastForward.StartSkipMode();
    e.transitions.Settings().offWhileSkipping = c.whileSkipping;
    e.transitions.Settings().off = c.off;
    e.fastForward.SetCtrlHeld(c.skipMode);  // skip mode stays on unread lines while Ctrl is held
    int held = 0;
    // A pass of 60 ms is longer than the 50 ms between shake steps; the flash's 70 ms pause takes
    // two passes. The limit of 100 turns a script that never resumes into a failure instead of a
    // hang.
    for (int pass = 0; pass < 100 && e.GetVariable(1) == 0; ++pass) {
      g.game->Step(60);
      held += e.draw.ScreenEffectRunning() ? 1 : 0;
    }
    EXPECT_EQ(held > 0, c.holds) << c.line << " " << c.skipMode << c.whileSkipping << c.off;
    // The operands were read whether the effect ran or not: the next line runs.
    EXPECT_EQ(e.GetVariable(1), 5) << c.line;
    // The loop stopped because variable 1 was set, so an effect still running here would mean the
    // script had not waited for its end.
    EXPECT_FALSE(e.draw.ScreenEffectRunning());
    EXPECT_EQ(e.draw.Shake().y, 0);
  }
}

TEST(ScreenEffectCommands, AFastForwardSwitchesARunningShakeOff) {
  EffectGame g("Shake");
  MainExecutive& e = g.Engine();
  for (int pass = 0; pass < 10 && e.draw.Shake().y == 0; ++pass)
    g.game->Step(1);
  ASSERT_EQ(e.draw.Shake().y, -10);
  e.fastForward.StartToUnread();
  // 60 ms would be enough for the next shake step, to offset 10. The fast-forward has to end the
  // effect and reset the offset as well.
  g.game->Step(60);
  EXPECT_FALSE(e.draw.ScreenEffectRunning());
  EXPECT_EQ(e.draw.Shake().y, 0);
}

}  // namespace
}  // namespace quill
