#include "save/player_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace quill {
namespace {

// A first start: the window, full screen by scaling, every sound on, the exit asked for, no
// text speed chosen yet.
TEST(PlayerSettingsTest, DefaultsAreThoseOfAFirstStart) {
  const PlayerSettings s;
  EXPECT_EQ(s.FullScreen(), 0);
  EXPECT_EQ(s.ScaleBySoftware(), 1);
  EXPECT_EQ(s.TextSpeedMenuId(), 0);
  EXPECT_EQ(s.VoiceSwitch(), 1);
  EXPECT_EQ(s.EffectSwitch(), 1);
  EXPECT_EQ(s.BgmSwitch(), 1);
  EXPECT_EQ(s.ConfirmExit(), 1);
  EXPECT_EQ(s.RefreshRateIndex(), 0);
  EXPECT_EQ(s.RefreshRestart(), 0);
  EXPECT_TRUE(s.RefreshRates().empty());
  EXPECT_EQ(s.TextStyleSetting(), (PlayerSettings::TextStyle{0, 0, 0}));
  EXPECT_EQ(s.DisplaySettings(), (PlayerSettings::DisplayValues{0, 0, 0}));
}

// A check box gives 0 or 1: any other value (an edited file) is held to that range.
TEST(PlayerSettingsTest, SwitchesAreHeldToTheirCheckBoxes) {
  using Set = void (PlayerSettings::*)(int);
  using Get = int (PlayerSettings::*)() const;
  const struct {
    Set set;
    Get get;
  } switches[] = {
      {&PlayerSettings::SetFullScreen, &PlayerSettings::FullScreen},
      {&PlayerSettings::SetScaleBySoftware, &PlayerSettings::ScaleBySoftware},
      {&PlayerSettings::SetVoiceSwitch, &PlayerSettings::VoiceSwitch},
      {&PlayerSettings::SetEffectSwitch, &PlayerSettings::EffectSwitch},
      {&PlayerSettings::SetBgmSwitch, &PlayerSettings::BgmSwitch},
      {&PlayerSettings::SetConfirmExit, &PlayerSettings::ConfirmExit},
      {&PlayerSettings::SetRefreshRestart, &PlayerSettings::RefreshRestart},
  };
  const int cases[][2] = {{0, 0}, {1, 1}, {9, 1}, {-2, 0}, {INT32_MIN, 0}, {INT32_MAX, 1}};
  for (const auto& sw : switches) {
    for (const auto& [given, held] : cases) {
      PlayerSettings s;
      std::invoke(sw.set, s, given);
      EXPECT_EQ(std::invoke(sw.get, s), held) << given;
    }
  }
}

// A changed kind or rate while full screen is on leaves it, marked for the switch to enter it
// again; the window, or the same choice, only stores it.
TEST(PlayerSettingsTest, ADisplayChoiceRestartsFullScreenOnlyWhenItChangesIt) {
  const struct {
    int fullScreen, scaling, rateIndex;
    bool restart;
  } cases[] = {
      {1, 0, 0, true},   // another kind
      {1, 1, 2, true},   // another rate
      {1, 1, 0, false},  // the same choice
      {0, 0, 2, false},  // the window
  };
  for (const auto& c : cases) {
    PlayerSettings s;
    s.SetFullScreen(c.fullScreen);
    s.SetRefreshRestart(1);
    EXPECT_EQ(s.ChooseDisplay(c.scaling, c.rateIndex), c.restart);
    EXPECT_EQ(s.ScaleBySoftware(), c.scaling);
    EXPECT_EQ(s.RefreshRateIndex(), c.rateIndex);
    EXPECT_EQ(s.FullScreen(), c.restart ? 0 : c.fullScreen);
    EXPECT_EQ(s.RefreshRestart(), c.restart ? 1 : 0);
  }
  PlayerSettings s;
  EXPECT_FALSE(s.LeaveFullScreenForRestart());
  EXPECT_EQ(s.RefreshRestart(), 0);
}

TEST(PlayerSettingsTest, TheDefaultTextSpeedTakesOnlyAnUnchosenOne) {
  PlayerSettings s;
  s.DefaultTextSpeedMenuId(32781);
  EXPECT_EQ(s.TextSpeedMenuId(), 32781);
  s.SetTextSpeedMenuId(32776);
  s.DefaultTextSpeedMenuId(32781);
  EXPECT_EQ(s.TextSpeedMenuId(), 32776);
}

TEST(PlayerSettingsTest, TheTextStyleIsComparedWithTheWindowsWhole) {
  PlayerSettings s;
  const int window[3] = {2, -1, 4};
  s.SetTextStyleSetting(window);
  EXPECT_TRUE(s.SameTextStyle(window));
  s.SetTextStyleValue(3);
  EXPECT_FALSE(s.SameTextStyle(window));
  EXPECT_EQ(s.TextStyleSetting(), (PlayerSettings::TextStyle{3, -1, 4}));
}

}  // namespace
}  // namespace quill
