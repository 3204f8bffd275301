/*
 * Packs a body and puts its unpacked and packed sizes in front, each as eight masked decimal
 * digits.
 */
#include "kit/size_header.h"

#include "kit/lzss_encoder.h"
#include "quill/build_settings.h"

namespace quill::kit {

bool AppendDigitCode(std::vector<std::uint8_t>& out, std::uint32_t value) {
  if (value > kMaxDigitCode)
    return false;
  std::uint8_t digits[8];
  // Fills from the last digit back, so 1234 is 0 0 0 0 1 2 3 4 before the mask.
  for (int i = 7; i >= 0; --i) {
    digits[i] = static_cast<std::uint8_t>(value % 10) ^ build::kArchiveDigitMask;
    value /= 10;
  }
  out.insert(out.end(), digits, digits + 8);
  return true;
}

bool WritePackedFile(std::span<const std::uint8_t> body, std::vector<std::uint8_t>& out) {
  const std::vector<std::uint8_t> packed = LzssEncode(body);
  // Checking both sizes first leaves out untouched on failure.
  if (body.size() > kMaxDigitCode || packed.size() > kMaxDigitCode)
    return false;
  AppendDigitCode(out, static_cast<std::uint32_t>(body.size()));
  AppendDigitCode(out, static_cast<std::uint32_t>(packed.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  return true;
}

}  // namespace quill::kit
