// The eight-digit size codes at the head of the system file and of every index file: eight
// decimal digits, most significant first, each XORed with the build's digit mask; 0xFF stands
// for no digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quill {

inline constexpr std::size_t kDigitCodeLength = 8;
inline constexpr std::size_t kSizeHeaderLength = 2 * kDigitCodeLength;

// The value of one code; none when a byte is neither a masked digit nor 0xFF.
std::optional<std::uint32_t> DecodeDigitCode(std::span<const std::uint8_t, kDigitCodeLength> code);
// The code read at offset; none when it does not lie wholly inside bytes or is damaged.
std::optional<std::uint32_t> DecodeDigitCodeAt(std::span<const std::uint8_t> bytes,
                                               std::size_t offset);

struct SizeHeader {
  std::uint32_t unpackedSize = 0;
  std::uint32_t storedSize = 0;
};

// The header of a header-plus-LZSS file; none when it is damaged or its stored body runs past
// the end of the file.
std::optional<SizeHeader> ReadSizeHeader(std::span<const std::uint8_t> file);

}  // namespace quill
