/*
 * Passes the settings dialog's sound operations on to the Sound object, clamping both volumes
 * first.
 */
#include "dialogs/settings_sound.h"

#include "sound/sound.h"

namespace quill::settings_sound {

void SetBgmVolume(Sound& sound, int volume) {
  sound.SetBgmVolume(Sound::ClampVolume(volume));
  // Must follow the volume change, which the ducked level is worked out from.
  sound.UpdateDuckedVolume();
}

void SetBgVoiceVolume(Sound& sound, int volume) {
  sound.SetBgVoiceVolume(Sound::ClampVolume(volume));
}

void UpdateBgVoice(Sound& sound) {
  sound.UpdateBgVoice();
}

void StopVoice(Sound& sound) {
  sound.StopVoice();
}

bool PlayTestVoice(Sound& sound, LZW& lzw) {
  return sound.PlayTestVoice(lzw);
}

}  // namespace quill::settings_sound
