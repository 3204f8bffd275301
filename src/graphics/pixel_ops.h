// Per-channel arithmetic of the blits: composite modes, the blend and the grey value.
#pragma once

#include <cstdint>

namespace quill::pixel {

// d + (((v − d) × a) >> 8), the shift flooring the signed product.
constexpr int Blend(int d, int v, int a) {
  return d + (((v - d) * a) >> 8);
}

constexpr int Screen(int s, int d) {
  return 255 - (((255 - s) * (255 - d)) >> 8);
}

// Composite mode m of source s over destination d: 0 copy, 1 a dodge, 2 screen, 3 multiply.
template <int M>
constexpr int Composite(int s, int d) {
  if constexpr (M == 0) {
    return s;
  } else if constexpr (M == 1) {
    if (s + d < 255)
      return Screen(s, d);
    return s == 0 ? 255 : 255 - (255 - d) / s;
  } else if constexpr (M == 2) {
    return Screen(s, d);
  } else {
    return (s * d) >> 8;
  }
}

constexpr int Grey(const std::uint8_t* s) {
  return (s[0] + s[1] + s[2]) / 3;
}

}  // namespace quill::pixel
