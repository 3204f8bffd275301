// The sound service of the real backend: the software mixer fed to an SDL audio device. The
// device is opened when the engine first asks for it; without one the game runs on silently.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/common/software_mixer.h"
#include "platform/sound.h"

namespace quill::platform {

class SdlSound final : public SoundService {
 public:
  SdlSound() = default;
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  SoundDevice* OpenDevice() override;
  bool ConvertWave(std::span<const std::uint8_t> fmtBody, std::span<const std::uint8_t> data,
                   PcmFormat& format, std::vector<std::uint8_t>& pcm) override;
  // Stops the device's callback; buffers still held go quiet.
  void Close();

 private:
  bool tried_ = false;
  std::uint32_t deviceId_ = 0;
  bool subsystemOpen_ = false;
  std::unique_ptr<SoftwareMixer> mixer_;
};

}  // namespace quill::platform
