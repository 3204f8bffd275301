// Common picture files decoded from memory: GIF by our own decoder, the others by SDL2_image.
#pragma once

#include "platform/images.h"

namespace quill::platform {

class SdlImages final : public Images {
 public:
  SdlImages();
  ImageDecodeResult Decode(std::span<const std::uint8_t> file, DecodedImage& out) override;
};

}  // namespace quill::platform
