// Number references: each "n" with a slot digit becomes the slot's value in full-width digits.
#include "script/number_references.h"

#include <algorithm>
#include <string>
#include <vector>

#include "quill/build_settings.h"

namespace quill {
namespace {

// Shift-JIS full-width digits and minus sign.
constexpr std::uint8_t kFullWidthLead = 0x82;
constexpr std::uint8_t kFullWidthZero = 0x4F;
constexpr std::uint8_t kFullWidthMinus[2] = {0x81, 0x7C};

// A message line's clear text, each byte marked as the second byte of a drawn character (keyed
// with the text key term) or not.
struct ClearByte {
  std::uint8_t value;
  bool drawnSecond;
};

}  // namespace

void ExpandNumberReferences(ScriptLine& line, const ScriptVariables& variables) {
  const auto k = static_cast<std::uint8_t>(line.key);
  const auto k2 = static_cast<std::uint8_t>(k + build::kTextKeyTerm);
  const std::int32_t length = std::min(line.length, ScriptLine::kCapacity);
  std::vector<ClearByte> clear;
  bool expanded = false;
  std::int32_t i = 1;
  auto drawn = [&](std::uint8_t first, std::uint8_t second) {
    clear.push_back({first, false});
    clear.push_back({second, true});
  };
  while (i < length) {
    const std::uint8_t b0 = line.text[static_cast<std::size_t>(i)] ^ k;
    if (i + 1 >= length) {
      clear.push_back({b0, false});
      ++i;
      continue;
    }
    const std::uint8_t s1 = line.text[static_cast<std::size_t>(i + 1)];
    if (b0 == 0xFF && (s1 ^ k) == 0xFF) {
      // A ruby group: marker, count, ruby characters and count take the key alone; the base
      // characters are drawn.
      clear.push_back({0xFF, false});
      clear.push_back({0xFF, false});
      i += 2;
      const std::int32_t n = i < length ? (line.text[static_cast<std::size_t>(i)] ^ k) : 0;
      for (std::int32_t j = 0; j < 1 + 2 * n && i < length; ++j, ++i)
        clear.push_back(
            {static_cast<std::uint8_t>(line.text[static_cast<std::size_t>(i)] ^ k), false});
      const std::int32_t m = i < length ? (line.text[static_cast<std::size_t>(i)] ^ k) : 0;
      if (i < length) {
        clear.push_back({static_cast<std::uint8_t>(m), false});
        ++i;
      }
      for (std::int32_t j = 0; j < m && i + 1 < length; ++j, i += 2) {
        drawn(line.text[static_cast<std::size_t>(i)] ^ k,
              line.text[static_cast<std::size_t>(i + 1)] ^ k2);
      }
      continue;
    }
    if (b0 == 'n') {
      const std::uint8_t c = s1 ^ k;
      const int d = c >= '0' && c <= '9' ? c - '0' : 0;
      const std::string digits = std::to_string(variables.NumberSlot(d));
      for (char ch : digits) {
        if (ch == '-')
          drawn(kFullWidthMinus[0], kFullWidthMinus[1]);
        else
          drawn(kFullWidthLead, static_cast<std::uint8_t>(kFullWidthZero + (ch - '0')));
      }
      expanded = true;
      i += 2;
      continue;
    }
    drawn(b0, s1 ^ k2);
    i += 2;
  }
  if (!expanded)
    return;
  // A line that would outgrow its buffer is cut at a character boundary.
  std::size_t size = clear.size();
  if (size > static_cast<std::size_t>(ScriptLine::kCapacity - 1))
    size = static_cast<std::size_t>(ScriptLine::kCapacity - 1) & ~std::size_t{1};
  const std::int32_t grown = static_cast<std::int32_t>(size) + 1 - line.length;
  line.length = static_cast<std::int32_t>(size) + 1;
  line.key = static_cast<std::int32_t>(static_cast<std::uint32_t>(line.key) +
                                       static_cast<std::uint32_t>(grown));
  const auto nk = static_cast<std::uint8_t>(line.key);
  const auto nk2 = static_cast<std::uint8_t>(nk + build::kTextKeyTerm);
  std::fill(line.text.begin() + 1, line.text.end(), std::uint8_t{0});
  for (std::size_t j = 0; j < size; ++j)
    line.text[j + 1] = clear[j].value ^ (clear[j].drawnSecond ? nk2 : nk);
}

}  // namespace quill
