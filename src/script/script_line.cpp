/*
 * Fills a line's fixed byte buffer and compares it with given text; SetText and Assign start from
 * Clear, so old bytes and the old read position do not linger.
 */
#include "script/script_line.h"

#include <algorithm>
#include <cstring>

namespace quill {

void ScriptLine::Clear() {
  text.fill(0);
  readPosition = 0;
  length = 0;
  key = 0;
}

void ScriptLine::Assign(const ScriptLine& other) {
  Clear();
  CopyFrom(other);
}

void ScriptLine::SetText(std::string_view s) {
  Clear();
  const std::size_t n = std::min<std::size_t>(s.size(), kCapacity);
  std::memcpy(text.data(), s.data(), n);
  length = static_cast<std::int32_t>(n);
}

bool ScriptLine::TextIs(std::string_view s) const {
  // Lengths are compared first, so a line that merely begins with s does not match.
  return static_cast<std::size_t>(length) == s.size() &&
         std::memcmp(text.data(), s.data(), s.size()) == 0;
}

bool ScriptLine::IsEndLine() const {
  return TextIs(kFileEndText);
}

}  // namespace quill
