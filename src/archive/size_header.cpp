/*
 * Turns masked decimal digits into sizes and checks them against the bytes present. ReadSizeHeader
 * decodes two codes in a row, the unpacked size first, through the bounds-checked
 * DecodeDigitCodeAt.
 */
#include "archive/size_header.h"

#include "quill/build_settings.h"

namespace quill {

std::optional<std::uint32_t> DecodeDigitCode(std::span<const std::uint8_t, kDigitCodeLength> code) {
  std::uint32_t value = 0;
  for (const std::uint8_t byte : code) {
    // Scaling happens for 0xFF too, so it acts as a zero: six 0xFF, then 1 and 2, give 12.
    value *= 10;
    if (byte == 0xFF)
      continue;
    const std::uint8_t digit = byte ^ build::kArchiveDigitMask;
    // Only digits are meaningful; anything else marks a damaged file.
    if (digit > 9)
      return std::nullopt;
    value += digit;
  }
  return value;
}

std::optional<std::uint32_t> DecodeDigitCodeAt(std::span<const std::uint8_t> bytes,
                                               std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < kDigitCodeLength)
    return std::nullopt;
  return DecodeDigitCode(bytes.subspan(offset).first<kDigitCodeLength>());
}

std::optional<SizeHeader> ReadSizeHeader(std::span<const std::uint8_t> file) {
  const auto unpacked = DecodeDigitCodeAt(file, 0);
  const auto stored = DecodeDigitCodeAt(file, kDigitCodeLength);
  // Two decoded codes prove that the file has at least 16 bytes, so the subtraction cannot wrap.
  if (!unpacked || !stored || *stored > file.size() - kSizeHeaderLength)
    return std::nullopt;
  return SizeHeader{*unpacked, *stored};
}

}  // namespace quill
