// Writer of the eight-digit size codes (the mirror of the engine's size-header reader).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quill::kit {

// The largest value eight decimal digits hold.
inline constexpr std::uint32_t kMaxDigitCode = 99'999'999;

// Appends value as eight masked digits; false (nothing appended) when it does not fit.
bool AppendDigitCode(std::vector<std::uint8_t>& out, std::uint32_t value);
// The header-plus-LZSS form of body: its size header and its packed bytes. False when a size
// does not fit in the header.
bool WritePackedFile(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out);

}  // namespace quill::kit
