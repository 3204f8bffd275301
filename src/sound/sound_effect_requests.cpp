// The effects the script and the clickable maps ask for, and the background voice: read from
// the archive's effect entries into the buffer of their kind and played.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

int Sound::LoadEffectClip(LZW& lzw, int n, int kind) {
  if (lzw.ReadSoundEffect(n, clip.data) == 0)
    return 0;
  clip.position = 0;
  return LoadClip(kind);
}

void Sound::RequestEffect(LZW& lzw, int n) {
  if (effectOn == 0)
    return;
  if (LoadEffectClip(lzw, n, soundChannelEffect) == 1)
    PlaySe();
}

void Sound::PlaySystemSe(LZW& lzw, int n) {
  if (effectOn != 0 && LoadEffectClip(lzw, n, soundChannelEffect2) == 1)
    PlaySe2();
}

void Sound::RequestBgVoice(LZW& lzw, int n) {
  if (n == -1) {
    ReleaseBgVoice();
    bgVoiceIndex = -1;
    bgVoiceActive = 0;
    return;
  }
  bgVoiceIndex = n;
  bgVoiceActive = 1;
  if (bgVoiceOn == 1)
    StartBgVoice(lzw);
}

void Sound::StartBgVoice(LZW& lzw) {
  if (LoadEffectClip(lzw, bgVoiceIndex, soundChannelBgVoice) == 1)
    RestartBgVoice();
}

}  // namespace quill
