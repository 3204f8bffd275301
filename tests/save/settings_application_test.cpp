// The player's settings as the global save's read puts them to work: the chosen text speed in the
// message window and the three sound switches.
#include <gtest/gtest.h>

#include "archive/lzw.h"
#include "platform/headless/headless_platform.h"
#include "save/player_settings.h"
#include "sound/sound.h"
#include "text/c_text_win.h"

namespace quill {
namespace {

TEST(SettingsApplicationTest, TheTextSpeedItemAndTheSoundSwitchesReachTheirParts) {
  // The speed items: slow 50 ms, fast 10 ms, instant (0 ms, instant on), at once (0 ms, instant
  // off). Id 0 chooses nothing: the window keeps the speed the start-up gave it (77 here).
  const struct {
    int menuId, voice, effects, bgm;
    int speed, instant;
  } cases[] = {
      {32776, 1, 1, 1, 50, 0}, {32777, 0, 1, 0, 10, 0}, {32779, 1, 0, 1, 0, 1},
      {32781, 0, 0, 0, 0, 0},  {0, 1, 0, 0, 77, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menuId);
    platform::HeadlessPlatform platform{{}};
    CTextWin textWin(platform.fonts, platform.messageBox);
    Sound sound(platform.sound, platform.clock);
    LZW lzw;
    textWin.ChooseTextSpeed(77);
    PlayerSettings s;
    s.SetTextSpeedMenuId(c.menuId);
    s.SetVoiceSwitch(c.voice);
    s.SetEffectSwitch(c.effects);
    s.SetBgmSwitch(c.bgm);
    s.ApplyTo(textWin, sound, lzw);
    EXPECT_EQ(textWin.Speed().ms, c.speed);
    EXPECT_EQ(textWin.Speed().chosenMs, c.speed);
    EXPECT_EQ(textWin.Speed().instant, c.instant);
    EXPECT_EQ(sound.VoiceOn(), c.voice);
    EXPECT_EQ(sound.EffectOn(), c.effects);
    EXPECT_EQ(sound.BgmOn(), c.bgm);
  }
}

}  // namespace
}  // namespace quill
