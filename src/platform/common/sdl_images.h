// Common picture files decoded by SDL2_image, from memory.
#pragma once

#include "platform/images.h"

namespace quill::platform {

class SdlImages final : public Images {
 public:
  SdlImages();
  ImageDecodeResult Decode(std::span<const std::uint8_t> file, DecodedImage& out) override;
};

}  // namespace quill::platform
