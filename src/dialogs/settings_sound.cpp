#include "dialogs/settings_sound.h"

#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill::settings_sound {

void SetBgmVolume(Sound& sound, int volume) {
  sound.SetBgmVolume(Sound::ClampVolume(volume));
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
  // The first voice entry serves as the test voice.
  if (lzw.ReadVoice(0, sound.clip.data) == 0)
    return false;
  sound.clip.position = 0;
  if (sound.LoadClip(soundChannelVoice) == 0)
    return false;
  sound.PlayVoice();
  return true;
}

}  // namespace quill::settings_sound
