/*
 * Splits a byte list into tokens and folds each one's value bytes into the slot of the key it
 * begins with. Values carry over between tokens and between Parse calls until a reset byte clears
 * them.
 */
#include "archive/system_key_table.h"

#include <algorithm>

namespace quill {

std::int32_t SystemKeyTable::Get(std::string_view key) const {
  const auto it = std::find(kKeys.begin(), kKeys.end(), key);
  return it == kKeys.end() ? 0 : values_[static_cast<std::size_t>(it - kKeys.begin())];
}

void SystemKeyTable::Parse(std::span<const std::uint8_t> keyList) {
  if (keyList.empty())
    return;
  auto rest = keyList.subspan(1);
  for (;;) {
    const auto end = std::find(rest.begin(), rest.end(), kTokenEnd);
    if (end == rest.end())
      return;  // a token without its end is dropped
    const std::string_view token(reinterpret_cast<const char*>(rest.data()),
                                 static_cast<std::size_t>(end - rest.begin()));
    rest = rest.subspan(token.size() + 1);
    const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                  [&](std::string_view k) { return token.starts_with(k); });
    if (key == kKeys.end())
      continue;
    // A reference to the running value, not a fresh sum: bytes 250, 200, 120 give 320 whatever
    // came before, while 200, 120 add 320 to it.
    std::int32_t& value = values_[static_cast<std::size_t>(key - kKeys.begin())];
    const std::string_view bytes = token.substr(key->size());
    if (bytes.empty()) {
      // Replaces the earlier value; a later token of the same key adds to this -1.
      value = -1;
      continue;
    }
    for (const char c : bytes) {
      const auto b = static_cast<std::uint8_t>(c);
      if (b <= 200)
        value += b;  // a record of at most 1024 bytes keeps this far from overflow
      else if (b == kValueReset)
        value = 0;
    }
  }
}

}  // namespace quill
