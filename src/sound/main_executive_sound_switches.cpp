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
  sound.bgmOn = on == 1 ? 1 : 0;
}

}  // namespace quill
