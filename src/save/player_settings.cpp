#include "save/player_settings.h"

#include <algorithm>

#include "archive/lzw.h"
#include "sound/sound.h"
#include "text/c_text_win.h"

namespace quill {

int PlayerSettings::Switch(int on) {
  return std::clamp(on, 0, 1);
}

bool PlayerSettings::LeaveFullScreenForRestart() {
  if (fullScreen_ != 1)
    return false;
  fullScreen_ = 0;
  refreshRestart_ = 1;
  return true;
}

bool PlayerSettings::ChooseDisplay(int scaling, int rateIndex) {
  // The full-screen switch reads the new choice to enter full screen again with it, so the
  // choice is stored before the switch runs.
  refreshRestart_ = 0;
  const bool restart =
      fullScreen_ == 1 && (rateIndex != refreshRateIndex_ || scaling != scaleBySoftware_);
  scaleBySoftware_ = Switch(scaling);
  refreshRateIndex_ = rateIndex;
  return restart && LeaveFullScreenForRestart();
}

void PlayerSettings::DefaultTextSpeedMenuId(int id) {
  if (textSpeedMenuId_ == 0)
    textSpeedMenuId_ = id;
}

void PlayerSettings::SetTextStyleSetting(std::span<const int, 3> style) {
  std::copy(style.begin(), style.end(), textStyleSetting_.begin());
}

bool PlayerSettings::SameTextStyle(std::span<const int, 3> style) const {
  return std::equal(style.begin(), style.end(), textStyleSetting_.begin());
}

void PlayerSettings::SetDisplaySettings(std::span<const int, 3> values) {
  std::copy(values.begin(), values.end(), displaySettings_.begin());
}

void PlayerSettings::ApplyTo(CTextWin& textWin, Sound& sound, LZW& lzw) const {
  // 0: no speed chosen yet, the window keeps the one the start-up gave it.
  if (textSpeedMenuId_ != 0)
    textWin.ApplyTextSpeedMenuId(textSpeedMenuId_);
  sound.SetVoiceEnabled(voiceSwitch_);
  sound.SetEffectsEnabled(effectSwitch_);
  sound.SetBgmEnabled(lzw, bgmSwitch_);
}

}  // namespace quill
