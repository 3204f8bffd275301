/*
 * Sizes the surface's zero-filled pixel buffer; a non-positive argument leaves the old surface
 * untouched, and a successful call replaces it.
 */
#include "graphics/dcdc.h"

namespace quill {

bool DCDC::CreateDibSurface(int width, int height, int bitsPerPixel) {
  if (width <= 0 || height <= 0 || bitsPerPixel <= 0)
    return false;
  bits_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                   static_cast<std::size_t>(bitsPerPixel / 8),
               0);
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace quill
