// GIF files read by our own decoder: the first image of the file, on its logical screen.
#pragma once

#include <cstdint>
#include <span>

#include "platform/images.h"

namespace quill::platform {

// Decodes the first image of a GIF into out, placed on a black logical screen (the image's far
// edges when the screen has no size); transparent pixels and pixels the image does not cover
// stay black. Image data cut short leaves the rest of the image black. False, with out as it
// was, when the bytes hold no image, or the screen or the image has more than maxPixels.
bool DecodeGif(std::span<const std::uint8_t> file, std::int64_t maxPixels, DecodedImage& out);

}  // namespace quill::platform
