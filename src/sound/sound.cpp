#include "sound/sound.h"

#include <algorithm>

namespace quill {

Sound::Sound(platform::SoundService& s, platform::Clock& c) : service(s), clock(c) {
  UpdateDuckedVolume();
}

Sound::~Sound() {
  ShutDown();
}

void Sound::CreateDevice() {
  device = service.OpenDevice();
}

void Sound::CreateChannels(int count) {
  channels.clear();
  for (int i = 0; i < count; ++i)
    channels.push_back(std::make_unique<StreamChannel>(i));
  fadePeriodMs = kFadePeriodMs;
}

void Sound::ShutDown() {
  // Every worker ever started is joined, prepared channel or not.
  for (std::size_t i = 0; i < channels.size(); ++i)
    StopAndJoinChannel(static_cast<int>(i));
  if (!shutDown_) {
    bgmFile.StopBgm();
    bgmFile.ReleaseFilterGraph();
  }
  ReleaseDirectSound();
  shutDown_ = true;
}

void Sound::ReleaseDirectSound() {
  effectBuffer.reset();
  voiceBuffer.reset();
  effect2Buffer.reset();
  bgVoiceBuffer.reset();
  device = nullptr;
}

int Sound::ClampVolume(std::int64_t volume) {
  return static_cast<int>(std::clamp<std::int64_t>(volume, kSilentVolume, kFullVolume));
}

int Sound::Update() {
  bgmFile.Update();
  UpdateHandOver();
  if (voicePlaying != 1)
    return 0;
  if (voiceBuffer == nullptr) {
    // A voice awaited without a buffer ends here; the one it cut may have lowered the music.
    RestoreMusicAfterVoice();
    return 1;
  }
  const std::uint32_t status = voiceBuffer->Status();
  if (status == 0) {
    StopVoice();
    RestoreMusicAfterVoice();
  } else if (status == platform::SoundBuffer::kStatusPlaying && IsVoicePlaying() == 0) {
    voicePlaying = 0;
    StopVoice();
    RestoreMusicAfterVoice();
  }
  clock.Sleep(1);
  return 0;
}

int Sound::MsToNextUpdate() {
  // What ends on the sound's own time is looked at this often: soon enough that no one hears the
  // gap, seldom enough that the loop sleeps in between.
  constexpr int kWatchMs = 10;
  const int music = bgmFile.MsToNextUpdate();
  if (handOverPending == 1 || voicePlaying == 1 || bgVoiceActive != 0)
    return music == -1 ? kWatchMs : std::min(music, kWatchMs);
  return music;
}

void Sound::RestoreMusicAfterVoice() {
  if (!musicLoweredForVoice)
    return;
  musicLoweredForVoice = false;
  // A music file that fades out keeps fading.
  if (bgmFile.HasGraph() && !bgmFile.Fading())
    bgmFile.SetVolume(bgmVolume);
  FadeStreams(bgmVolume);
}

}  // namespace quill
