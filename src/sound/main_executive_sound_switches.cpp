// The player's sound switches, as the settings and the global save set them.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SetVoiceEnabled(int on) {
  sound.voiceOn = on;
}

void MainExecutive::SetEffectsEnabled(int on) {
  sound.effectOn = on;
}

void MainExecutive::SetBgmEnabled(int on) {
  if (on != 0 && on != 1)
    return;
  sound.bgmOn = on;
  // The music file remembered is played anew when the switch goes on; off stops it and keeps
  // its number.
  if (on == 1)
    sound.bgmFile.PlayBgm(sound.bgmFile.bgmIndex);
  else
    sound.bgmFile.StopBgm();
}

}  // namespace quill
