// LZSS as the archives pack it: a 4096-byte ring that starts zero-filled with its write position
// at 0xFEE, flag bytes read from their least significant bit (set = literal), and references of
// two bytes holding a 12-bit ring position and a 4-bit length (3 to 18).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quill::lzss {

inline constexpr std::size_t kRingSize = 4096;
inline constexpr std::size_t kRingStart = 0xFEE;
inline constexpr std::size_t kMinMatch = 3;
inline constexpr std::size_t kMaxMatch = 18;

// The most output a stream of n bytes can produce: each 17 bytes (one flag byte and eight
// references) give at most 144, so nine per input byte always suffices.
constexpr std::size_t MaxOutput(std::size_t n) {
  return n * 9;
}

// Decodes in into out and returns the number of bytes written. A stream that ends inside an
// item ends the output there; output that would not fit in out is dropped.
std::size_t Decode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

}  // namespace quill::lzss
