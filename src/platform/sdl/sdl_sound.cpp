#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <cstdio>

#include "platform/common/sndfile_wave.h"

namespace quill::platform {

namespace {

constexpr int kWantedRate = 44100;
// About 23 ms per callback at 44.1 kHz: short enough for prompt effects, long enough not to
// starve on a busy machine.
constexpr Uint16 kCallbackFrames = 1024;

void MixCallback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<SoftwareMixer*>(user);
  mixer->Mix(
      reinterpret_cast<std::int16_t*>(stream),
      static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * SoftwareMixer::kOutputChannels));
}

}  // namespace

SdlSound::~SdlSound() {
  Close();
}

void SdlSound::Close() {
  if (deviceId_ != 0) {
    SDL_CloseAudioDevice(deviceId_);
    deviceId_ = 0;
  }
  if (subsystemOpen_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemOpen_ = false;
  }
}

SoundDevice* SdlSound::OpenDevice() {
  if (tried_)
    return deviceId_ != 0 ? mixer_.get() : nullptr;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "quill: no sound device (%s); the game goes on without sound\n",
                 SDL_GetError());
    return nullptr;
  }
  subsystemOpen_ = true;
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = SoftwareMixer::kOutputChannels;
  want.samples = kCallbackFrames;
  want.callback = MixCallback;
  SDL_AudioSpec have{};
  // The mixer is made for the rate the device takes; it needs nothing before the first callback
  // except itself, so it is built first.
  auto mixer = std::make_unique<SoftwareMixer>(kWantedRate);
  want.userdata = mixer.get();
  deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (deviceId_ == 0) {
    std::fprintf(stderr, "quill: no sound device (%s); the game goes on without sound\n",
                 SDL_GetError());
    Close();
    return nullptr;
  }
  mixer_ = std::move(mixer);
  SDL_PauseAudioDevice(deviceId_, 0);
  return mixer_.get();
}

bool SdlSound::ConvertWave(std::span<const std::uint8_t> fmtBody,
                           std::span<const std::uint8_t> data, PcmFormat& format,
                           std::vector<std::uint8_t>& pcm) {
  return ConvertWaveWithSndfile(fmtBody, data, format, pcm);
}

}  // namespace quill::platform
