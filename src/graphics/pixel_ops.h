// Per-channel arithmetic of the blits: composite modes, the blend and the grey value.
#pragma once

#include <cstdint>

namespace quill::pixel {

// d + (((v − d) × a) >> 8), the shift flooring the signed product.
constexpr int Blend(int d, int v, int a) {
  return d + (((v - d) * a) >> 8);
}

// Blend(d, v, a) for 0 ≤ a ≤ 256, as (d × (256 − a) + v × a) >> 8: the same value (d × 256 is a
// whole multiple of 256, so the floor of the sum is d plus the floor of the product) in unsigned
// 16-bit arithmetic, which the compiler vectorises.
constexpr std::uint8_t BlendUnsigned(std::uint8_t d, std::uint8_t v, std::uint16_t a) {
  return static_cast<std::uint8_t>(
      static_cast<std::uint16_t>(d * static_cast<std::uint16_t>(256 - a) + v * a) >> 8);
}
static_assert(BlendUnsigned(200, 100, 210) == Blend(200, 100, 210));
static_assert(BlendUnsigned(0, 255, 256) == 255 && BlendUnsigned(37, 255, 0) == 37);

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
