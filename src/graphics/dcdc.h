// A 24-bit device-independent surface: blue, green, red per pixel, rows bottom-up, no padding.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace quill {

class DCDC {
 public:
  DCDC() = default;
  virtual ~DCDC() = default;

  // Allocates width×height pixels of bitsPerPixel (24 is the only depth drawn). False when the
  // size is not positive.
  bool CreateDibSurface(int width, int height, int bitsPerPixel);

  std::uint8_t* Bits() { return bits_.empty() ? nullptr : bits_.data(); }
  const std::uint8_t* Bits() const { return bits_.empty() ? nullptr : bits_.data(); }
  int SurfaceWidth() const { return width_; }
  int SurfaceHeight() const { return height_; }
  platform::SurfaceView View() const { return {Bits(), width_, height_}; }

 private:
  std::vector<std::uint8_t> bits_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace quill
