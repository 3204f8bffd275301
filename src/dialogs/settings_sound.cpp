#include "dialogs/settings_sound.h"

#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill::settings_sound {

// The sound object holds the settings only so far: its buffers take these values when they are
// played. The channel and clip calls go here once the sound object plays them.

void SetBgmVolume(Sound& sound, int volume) {
  sound.bgmVolume = Sound::ClampVolume(volume);
  sound.bgmFile.SetVolume(sound.bgmVolume);
  sound.UpdateDuckedVolume();
}

void SetBgVoiceVolume(Sound& sound, int volume) {
  sound.bgVoiceVolume = Sound::ClampVolume(volume);
}

void UpdateBgVoice(Sound& /*sound*/) {}

void StopVoice(Sound& /*sound*/) {}

bool PlayTestVoice(Sound& /*sound*/, LZW& lzw) {
  // Read so that a missing test voice is noticed; nothing plays it yet.
  std::vector<std::uint8_t> clip;
  lzw.ReadVoice(0, clip);
  return false;
}

}  // namespace quill::settings_sound
