// The voices the script, the backlog and the settings ask for: read from the archive, loaded
// into the voice buffer and played; the deferred voice of an instantly shown page; the voice
// that does not lower the music, which holds the script while it plays.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

namespace {

constexpr int kCharacterVoices = 24;

}  // namespace

bool Sound::LoadVoice(LZW& lzw, int n) {
  voiceIndex = n;
  if (lzw.ReadVoice(n, clip.data) == 0) {
    // A voice that cannot be read ends its wait at the next tick.
    StopVoice();
    voicePlaying = 1;
    return false;
  }
  clip.position = 0;
  return LoadClip(soundChannelVoice) != 0;
}

int Sound::StartVoice(LZW& lzw, int n) {
  if (!LoadVoice(lzw, n))
    return 0;
  PlayVoice();
  return 1;
}

void Sound::RequestVoice(LZW& lzw, int n, int character, bool skipping, bool instantText) {
  if (voiceOn == 0 || skipping) {
    voiceSkipped = 1;
    return;
  }
  // A character without a switch of its own counts as switched on.
  if (character >= 0 && character < kCharacterVoices && characterVoiceOn[character] == 0)
    return;
  if (instantText) {
    voiceIndex = n;
    voiceDeferred = 1;
    return;
  }
  voiceSkipped = 0;
  if (StartVoice(lzw, n) == 1)
    voiceByCommand = 1;
}

void Sound::RequestVoiceNoDucking(LZW& lzw, int n, bool skipping) {
  if (voiceOn == 0 || skipping) {
    voiceSkipped = 1;
    return;
  }
  voiceSkipped = 0;
  if (!LoadVoice(lzw, n))
    return;
  const int wasDucking = duckOn;
  duckOn = 0;
  PlayVoice();
  duckOn = wasDucking;
  // The script waits for this voice only while it has a buffer to end.
  if (HasVoiceBuffer())
    voiceNoDucking = 1;
}

bool Sound::ReplayVoice(LZW& lzw, int n, bool skipping) {
  if (voiceOn == 0 || skipping) {
    voiceSkipped = 1;
    return false;
  }
  voiceSkipped = 0;
  return StartVoice(lzw, n) == 1 || HasVoiceBuffer();
}

bool Sound::PlayTestVoice(LZW& lzw) {
  StopVoice();
  // The first voice entry serves as the test voice.
  if (lzw.ReadVoice(0, clip.data) != 0) {
    clip.position = 0;
    if (LoadClip(soundChannelVoice) != 0) {
      PlayVoice();
      return true;
    }
  }
  RestoreMusicAfterVoice();
  return false;
}

bool Sound::PlayDeferredVoice(LZW& lzw) {
  if (voiceDeferred == 0)
    return false;
  // Played once, when the page is shown.
  voiceDeferred = 0;
  if (StartVoice(lzw, voiceIndex) == 1)
    voiceByCommand = 1;
  return voicePlaying == 1 && !HasVoiceBuffer();
}

void Sound::StopVoiceAndRestoreMusic() {
  StopVoice();
  // The music comes back at once, lowered or not: nothing is left to give back later.
  musicLoweredForVoice = false;
  SetBgmVolume(bgmVolume);
}

bool Sound::NoDuckingVoiceHolds() {
  return voiceNoDucking == 1 && IsVoicePlaying() == 1;
}

void Sound::StopVoiceOnAdvance() {
  if (skipVoiceOnPage != 0 && voicePlaying == 1)
    StopVoiceAndRestoreMusic();
}

void Sound::StopNoDuckingVoice() {
  if (NoDuckingVoiceHolds())
    StopVoiceAndRestoreMusic();
}

bool Sound::Tick() {
  bool waitEnded = false;
  if (Update() == 1 && voicePlaying == 1) {
    voicePlaying = 0;
    voiceSkipped = 0;
    waitEnded = true;
  }
  if (bgVoiceActive != 0)
    UpdateBgVoice();
  return waitEnded;
}

}  // namespace quill
