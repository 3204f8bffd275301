// WAVE sample data to PCM, the conversion both backends offer: PCM stays as it is, other
// formats (ADPCM, float, µ-law, A-law, 24/32-bit, extensible) are decoded by libsndfile.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound.h"

namespace quill::platform {

bool ConvertWaveWithSndfile(std::span<const std::uint8_t> fmtBody,
                            std::span<const std::uint8_t> data, PcmFormat& format,
                            std::vector<std::uint8_t>& pcm);

}  // namespace quill::platform
