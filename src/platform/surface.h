// A view of 24-bit pixels: blue, green, red per pixel, rows stored bottom-up without padding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quill::platform {

struct SurfaceView {
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;

  constexpr bool IsValid() const { return bits != nullptr && width > 0 && height > 0; }
  // Byte offset of pixel (x, y), y counted from the top.
  constexpr std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
  }
};

}  // namespace quill::platform
