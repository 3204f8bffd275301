// Playing and stopping the one-shot kinds: voice (with the music and the background voice
// lowered while it plays), the two effects and the repeating background voice.
#include "sound/sound.h"

namespace quill {

namespace {

void PlayFromStart(platform::SoundBuffer& b, int volume) {
  b.SetCurrentPosition(0);
  b.SetVolume(Sound::ClampVolume(volume));
  b.Play(false);
}

}  // namespace

void Sound::PlayVoice() {
  if (voiceBuffer == nullptr)
    return;
  PlayFromStart(*voiceBuffer, voiceVolume);
  voicePlaying = 1;
  if (duckOn != 0) {
    if (bgmFile.HasGraph())
      bgmFile.SetVolume(duckedVolume);
    SetStreamVolumes(duckedVolume);
    musicLoweredForVoice = true;
  }
  // The background voice is lowered whatever the ducking setting says.
  if (bgVoiceActive != 0 && bgVoiceMuted == 0) {
    bgVoiceSavedVolume = bgVoiceVolume;
    SetBgVoiceVolume(kLoweredBgVoiceVolume);
    bgVoiceMuted = 1;
  }
}

void Sound::StopVoice() {
  if (voiceBuffer != nullptr) {
    voiceBuffer->Stop();
    voiceBuffer.reset();
    voicePlaying = 0;
  }
  if (bgVoiceMuted != 0) {
    SetBgVoiceVolume(bgVoiceSavedVolume);
    bgVoiceMuted = 0;
  }
  voiceNoDucking = 0;
  voiceByCommand = 0;
}

void Sound::PlaySe() {
  if (effectBuffer != nullptr)
    PlayFromStart(*effectBuffer, effectVolume);
}

void Sound::PlaySe2() {
  if (effect2Buffer != nullptr)
    PlayFromStart(*effect2Buffer, effectVolume);
}

void Sound::RestartBgVoice() {
  if (bgVoiceBuffer != nullptr)
    PlayFromStart(*bgVoiceBuffer, bgVoiceVolume);
}

void Sound::ReleaseSe() {
  effectBuffer.reset();
}

void Sound::ReleaseSe2() {
  effect2Buffer.reset();
}

void Sound::ReleaseBgVoice() {
  bgVoiceBuffer.reset();
}

int Sound::IsVoicePlaying() {
  if (voiceBuffer == nullptr)
    return 0;
  std::uint32_t cursor = 0;
  voiceBuffer->GetCurrentPosition(&cursor, nullptr);
  return cursor < voiceBuffer->Size() ? 1 : 0;
}

void Sound::UpdateBgVoice() {
  // With background voices switched off there is no buffer to repeat.
  if (bgVoiceBuffer == nullptr)
    return;
  std::uint32_t cursor = 0;
  bgVoiceBuffer->GetCurrentPosition(&cursor, nullptr);
  if (bgVoiceBuffer->Status() == 0 || cursor >= bgVoiceBuffer->Size())
    RestartBgVoice();
}

}  // namespace quill
