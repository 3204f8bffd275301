// The sound service of tests: the software mixer with no device behind it. The test pulls the
// mix in virtual time and reads the exact samples; a test may also take the device away.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/software_mixer.h"
#include "platform/sound.h"

namespace quill::platform {

class HeadlessSound final : public SoundService {
 public:
  explicit HeadlessSound(int outputRate = 44100) : mixer(outputRate) {}

  SoundDevice* OpenDevice() override;
  bool ConvertWave(std::span<const std::uint8_t> fmtBody, std::span<const std::uint8_t> data,
                   PcmFormat& format, std::vector<std::uint8_t>& pcm) override;

  // Mixes the next frames and returns them (interleaved stereo).
  std::vector<std::int16_t> Render(std::size_t frames);
  // Mixes what ms milliseconds of output hold, carrying the fraction of a frame over.
  std::vector<std::int16_t> RenderMs(std::uint32_t ms);

  SoftwareMixer mixer;
  // False: the system has no sound device.
  bool deviceAvailable = true;
  int openCalls = 0;

 private:
  std::uint64_t renderedMsFrames_ = 0;
  std::uint64_t renderedMs_ = 0;
};

}  // namespace quill::platform
