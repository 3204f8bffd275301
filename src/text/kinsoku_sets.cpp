/*
 * Turns three text records into lists of two-byte character codes and answers questions about them
 * by linear search. Load empties and refills all three lists, so answers reflect the latest load,
 * and before it nothing matches.
 */
#include "text/kinsoku_sets.h"

#include <algorithm>
#include <cstdint>

namespace quill {
namespace {

constexpr std::uint8_t kLineEnd = 0xFE;

bool Contains(const std::vector<unsigned>& set, unsigned code) {
  return std::find(set.begin(), set.end(), code) != set.end();
}

}  // namespace

void KinsokuSets::Load(std::string_view recordAH, std::string_view recordAL,
                       std::string_view recordWC) {
  const struct {
    const char* prefix;
    std::string_view text;
    std::vector<unsigned>* set;
  } sets[] = {{"AH:", recordAH, &kinsokuSetAH},
              {"AL:", recordAL, &kinsokuSetAL},
              {"WC:", recordWC, &waitSet}};
  for (const auto& s : sets) {
    s.set->clear();
    const std::string_view text = s.text.substr(0, s.text.find('\0'));
    const std::size_t at = text.find(s.prefix);
    // A prefix at 0 starts the pairs at byte 3. An odd last byte is dropped.
    const std::size_t start = at == std::string_view::npos ? 2 : at + 3;
    for (std::size_t i = start; i + 1 < text.size(); i += 2) {
      const auto b1 = static_cast<std::uint8_t>(text[i]);
      const auto b2 = static_cast<std::uint8_t>(text[i + 1]);
      if (b2 != kLineEnd)
        s.set->push_back(b1 * 256u + b2);
    }
  }
}

int KinsokuSets::BreakClass(unsigned code) const {
  // Tested first, so a code in both sets gives 2.
  if (Contains(kinsokuSetAL, code))
    return 2;
  if (Contains(kinsokuSetAH, code))
    return 1;
  return 0;
}

bool KinsokuSets::Waits(unsigned code) const {
  return Contains(waitSet, code);
}

}  // namespace quill
