// The player's sound switches, as the settings and the global save set them, and the button
// sounds of clickable maps.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SetVoiceEnabled(int on) {
  sound.SetVoiceEnabled(on);
}

void MainExecutive::SetEffectsEnabled(int on) {
  sound.SetEffectsEnabled(on);
}

void MainExecutive::SetBgmEnabled(int on) {
  sound.SetBgmEnabled(lzw, on);
}

void MainExecutive::SetBgVoiceEnabled(int on) {
  sound.SetBgVoiceEnabled(lzw, on);
}

void MainExecutive::PlaySystemSe(std::int32_t n) {
  sound.PlaySystemSe(lzw, n);
}

}  // namespace quill
