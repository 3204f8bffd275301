// The scramble of sound clips and music streams: the magic "Bram" stands where an Ogg stream has
// "OggS", and the 3611 bytes after the magic are XORed with the build's key. The key position
// runs 0 to 98 on the first cycle and 1 to 98 on every later one; position 98 is the key's
// terminating zero, so the bytes it meets stay as they are. The XOR is its own inverse: the kit
// scrambles with the same walk. Free of other engine headers, so the kit uses it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "quill/build_settings.h"

namespace quill {

inline constexpr char kScrambledMagic[4] = {'B', 'r', 'a', 'm'};
inline constexpr char kOggMagic[4] = {'O', 'g', 'g', 'S'};
inline constexpr std::size_t kScrambleKeyLength = sizeof build::kClipScrambleKey - 1;
static_assert(kScrambleKeyLength == 98);
// The last byte position the XOR reaches, counted from the magic.
inline constexpr std::size_t kScrambleLastByte = 3614;

inline bool HasMagicAt(std::span<const std::uint8_t> bytes, std::size_t at,
                       const char (&magic)[4]) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, magic, 4) == 0;
}

// XORs the bytes after the magic at `at` (up to the stream's end when it is short).
inline void XorScrambleKey(std::span<std::uint8_t> bytes, std::size_t at) {
  std::size_t k = 0;
  for (std::size_t p = at + 4; p <= at + kScrambleLastByte && p < bytes.size(); ++p) {
    bytes[p] ^= static_cast<std::uint8_t>(build::kClipScrambleKey[k]);
    k = k == kScrambleKeyLength ? 1 : k + 1;
  }
}

// A scrambled stream at `at` becomes a plain Ogg stream.
inline void Unscramble(std::span<std::uint8_t> bytes, std::size_t at) {
  XorScrambleKey(bytes, at);
  std::memcpy(bytes.data() + at, kOggMagic, 4);
}

// A plain Ogg stream at `at` becomes a scrambled one.
inline void Scramble(std::span<std::uint8_t> bytes, std::size_t at) {
  XorScrambleKey(bytes, at);
  std::memcpy(bytes.data() + at, kScrambledMagic, 4);
}

}  // namespace quill
