/*
 * Serves the software mixer as the sound device and lets the test pull its output as samples.
 */
#include "platform/headless/headless_sound.h"

#include "platform/common/sndfile_wave.h"

namespace quill::platform {

SoundDevice* HeadlessSound::OpenDevice() {
  // Failed attempts count too.
  ++openCalls;
  return deviceAvailable ? &mixer : nullptr;
}

bool HeadlessSound::ConvertWave(std::span<const std::uint8_t> fmtBody,
                                std::span<const std::uint8_t> data, PcmFormat& format,
                                std::vector<std::uint8_t>& pcm) {
  return ConvertWaveWithSndfile(fmtBody, data, format, pcm);
}

std::vector<std::int16_t> HeadlessSound::Render(std::size_t frames) {
  std::vector<std::int16_t> out(frames * SoftwareMixer::kOutputChannels);
  mixer.Mix(out.data(), frames);
  return out;
}

// Frames come from the running total, so rounding never builds up: at 44100 Hz, calls of 1 ms give
// 44 frames each, and the tenth gives 45, making 441.
std::vector<std::int16_t> HeadlessSound::RenderMs(std::uint32_t ms) {
  renderedMs_ += ms;
  const std::uint64_t due = renderedMs_ * static_cast<std::uint64_t>(mixer.OutputRate()) / 1000;
  const std::uint64_t frames = due - renderedMsFrames_;
  renderedMsFrames_ = due;
  return Render(static_cast<std::size_t>(frames));
}

}  // namespace quill::platform
