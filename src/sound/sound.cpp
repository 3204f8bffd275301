#include "sound/sound.h"

#include <algorithm>

namespace quill {

Sound::Sound() {
  UpdateDuckedVolume();
}

void Sound::UpdateDuckedVolume() {
  // Truncation toward zero, as the integer conversion of the product does.
  duckedVolume = static_cast<int>((bgmVolume + 10000) * 0.9 - 10000);
}

int Sound::ClampVolume(std::int64_t volume) {
  return static_cast<int>(std::clamp<std::int64_t>(volume, kSilentVolume, kFullVolume));
}

}  // namespace quill
