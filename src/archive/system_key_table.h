// The keys of the system data: one signed value per key, parsed from the key list record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quill {

class SystemKeyTable {
 public:
  // The keys in matching order: a token belongs to the first key it begins with.
  static constexpr std::array<std::string_view, 45> kKeys = {
      "W:",  "H:",  "T:",  "C:",  "F:",  "N:",  "X:",  "Y:",  "AT:", "AL:", "AB:", "AR:",
      "M:",  "FR:", "FG:", "FB:", "BR:", "BG:", "BB:", "L:",  "P:",  "GV:", "NV:", "BV:",
      "RC:", "NT:", "NL:", "NB:", "NR:", "NM:", "GM:", "TC:", "TX:", "TY:", "NC:", "NX:",
      "NY:", "VR:", "WH:", "QS:", "BS:", "RE:", "AV:", "S:",  "US:"};
  // Ends each token of the key list.
  static constexpr std::uint8_t kTokenEnd = 201;
  // Value bytes: 0-200 add, this one resets to 0, all others are ignored.
  static constexpr std::uint8_t kValueReset = 250;

  // The value of a key written as the key list holds it ("W:"); 0 for a name that is no key.
  std::int32_t Get(std::string_view key) const;
  std::int32_t At(std::size_t index) const { return values_[index]; }

  // Folds the key list into the values: the first byte is skipped, then each token ended by
  // kTokenEnd sets or adds to its key; a token without its end, or of no key, changes nothing.
  void Parse(std::span<const std::uint8_t> keyList);

 private:
  std::array<std::int32_t, kKeys.size()> values_{};
};

}  // namespace quill
