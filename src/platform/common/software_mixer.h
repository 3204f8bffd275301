// Our own mixer: every playing sound buffer, scaled by its volume and brought to the output
// rate, summed into interleaved 16-bit stereo. The SDL backend feeds it to the audio device's
// callback; the headless backend pulls it in virtual time, so tests read the exact samples.
//
// Rules of the mix, so that expected samples can be worked out by hand:
// - the gain of a volume v is 10^(v / 2000) in 16.16 fixed point (v = 0 is exactly 65536, v =
//   -10000 exactly 0); a sample s contributes (s × gain) >> 16 (an arithmetic, flooring shift);
// - 8-bit samples count as (b − 128) << 8; a mono buffer feeds both sides; of more than two
//   channels the first two are heard;
// - a buffer at the output rate is read frame by frame; another rate is read at a step of
//   rate / output rate in 32.32 fixed point with linear interpolation between neighbours;
// - the sum of all buffers is clamped to the 16-bit range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound.h"

namespace quill::platform {

class SoftwareMixer final : public SoundDevice {
 public:
  static constexpr int kOutputChannels = 2;

  explicit SoftwareMixer(int outputRate = 44100);
  ~SoftwareMixer() override;
  SoftwareMixer(const SoftwareMixer&) = delete;
  SoftwareMixer& operator=(const SoftwareMixer&) = delete;

  std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, std::uint32_t bytes,
                                            SoundBufferKind kind) override;

  int OutputRate() const { return outputRate_; }
  // Mixes the next frames output frames into out (frames × 2 samples) and moves every playing
  // buffer on by as much.
  void Mix(std::int16_t* out, std::size_t frames);

  // What a buffer looks like now, for tests and tools.
  struct BufferState {
    PcmFormat format;
    SoundBufferKind kind = SoundBufferKind::Static;
    std::uint32_t size = 0;
    int volume = 0;
    std::uint32_t status = 0;
    std::uint32_t playCursor = 0;
    std::vector<std::uint8_t> bytes;
  };
  // Every live buffer, oldest first.
  std::vector<BufferState> Buffers() const;

  // The gain in 16.16 fixed point of a volume in hundredths of a decibel.
  static std::int32_t GainOf(int volume);

  struct Core;

 private:
  int outputRate_;
  std::shared_ptr<Core> core_;
};

}  // namespace quill::platform
