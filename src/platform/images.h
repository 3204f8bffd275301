// Decoding of common picture files (BMP, JPEG, GIF, icons), as the system's picture loader does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quill::platform {

// 24-bit pixels: blue, green, red per pixel, rows stored bottom-up without padding.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Where a decode failed, in the order the loader works.
enum class ImageDecodeResult {
  kOk = 0,
  kNoStream = 1,     // the bytes could not be opened as a stream
  kNotLoaded = 2,    // the bytes are no picture the loader reads
  kNotRendered = 3,  // the picture could not be rendered into 24-bit pixels
};

class Images {
 public:
  virtual ~Images() = default;
  // Decodes a picture file held in memory into out. Transparent pixels come out black.
  virtual ImageDecodeResult Decode(std::span<const std::uint8_t> file, DecodedImage& out) = 0;
};

}  // namespace quill::platform
