// Volumes, the 100 ms fade step of the stream channels, the fade set-ups and the music file's
// fade-out.
#include <algorithm>
#include <chrono>
#include <future>
#include <system_error>
#include <thread>

#include "sound/sound.h"

namespace quill {

namespace {

// The fade ranges treat full volume as one step below it.
double RangeAbove(int bgmVolume) {
  return 10000.0 + (bgmVolume == 0 ? -1 : bgmVolume);
}

}  // namespace

void Sound::UpdateDuckedVolume() {
  // Truncation toward zero, as the integer conversion of the product does.
  duckedVolume = static_cast<int>((bgmVolume + 10000) * 0.9 - 10000);
}

Sound::Settings Sound::SavedSettings() const {
  return {bgmVolume, voiceVolume, effectVolume, BgVoiceLevel(), skipVoiceOnPage, duckOn, bgVoiceOn};
}

void Sound::TakeSavedSettings(const Settings& s) {
  bgmVolume = ClampVolume(s.bgmVolume);
  voiceVolume = ClampVolume(s.voiceVolume);
  effectVolume = ClampVolume(s.effectVolume);
  bgVoiceVolume = ClampVolume(s.bgVoiceVolume);
  skipVoiceOnPage = s.skipVoiceOnPage;
  duckOn = s.duckOn;
  bgVoiceOn = s.bgVoiceOn;
  UpdateDuckedVolume();
}

void Sound::SetBgmVolume(int v) {
  bgmVolume = v;
  if (bgmFile.HasGraph())
    bgmFile.SetVolume(v);
  SetStreamVolumes(v);
}

void Sound::SetStreamVolumes(int v) {
  for (auto& c : channels) {
    const auto l = c->Lock();
    c->SetLevel(v);
  }
}

void Sound::SetBgVoiceVolume(int v) {
  bgVoiceVolume = v;
  if (bgVoiceBuffer != nullptr) {
    bgVoiceBuffer->SetVolume(ClampVolume(v));
    // A playing buffer simply goes on; one that played out starts again.
    bgVoiceBuffer->Play(false);
  }
}

void Sound::FadeStreams(int target) {
  const int t = target == 0 ? -1 : target;
  const int n = 1000 / fadePeriodMs;
  for (auto& c : channels) {
    const auto l = c->Lock();
    c->FadeToward(t, n, fadePeriodMs);
  }
}

double Sound::CrossFadeStep(int ms) const {
  const int d = ms == 0 ? 1 : ms;
  return RangeAbove(bgmVolume) / (d / 1000.0) / (1000 / fadePeriodMs);
}

void Sound::SetCrossFadeOut(StreamChannel& c, int ms) const {
  c.FadeOut(CrossFadeStep(ms), fadePeriodMs);
}

void Sound::SetCrossFadeIn(StreamChannel& c, int ms) const {
  c.FadeIn(CrossFadeStep(ms), fadePeriodMs);
}

void Sound::SetFadeOutCommand(StreamChannel& c, int ms) const {
  if (ms < 1000) {
    SetCrossFadeOut(c, ms);
    return;
  }
  const int n = 1000 / fadePeriodMs;
  const int k = ms / 1000;
  c.FadeOut(RangeAbove(bgmVolume) / k / n, ms / k / n);
}

void Sound::TickFades() {
  for (auto& c : channels) {
    bool wake = false;
    {
      const auto l = c->Lock();
      wake = c->StepFade(fadePeriodMs, bgmVolume);
    }
    if (wake)
      c->Wake();
  }
}

int Sound::TickFadesWhileRunning(std::function<int()> work) {
  std::packaged_task<int()> task(std::move(work));
  std::future<int> ended = task.get_future();
  std::thread second;
  try {
    second = std::thread([&task] { task(); });
  } catch (const std::system_error&) {
    // No thread to be had: the work runs here, and the fades wait for the next tick.
    task();
  }
  int steps = 0;
  while (ended.wait_for(std::chrono::milliseconds(kFadeBurstWaitMs)) ==
         std::future_status::timeout) {
    TickFades();
    ++steps;
  }
  if (second.joinable())
    second.join();
  return steps;
}

}  // namespace quill
