#include "text/ruby_group.h"

namespace quill {

bool ReadRubyGroup(const TextLineView& line, int position, RubyGroup& group) {
  const int textBytes = line.length - 1;
  const std::uint8_t k = line.key;
  const std::uint8_t* text = line.text + 1;
  // The group's counts must lie within the line; a group that claims more ends the line.
  int p = position + 2;
  if (p >= textBytes)
    return false;
  group.rubyCount = text[p++] ^ k;
  if (p + 2 * group.rubyCount >= textBytes)
    return false;
  group.ruby.clear();
  for (int i = 0; i < 2 * group.rubyCount; ++i)
    group.ruby.push_back(static_cast<char>(text[p + i] ^ k));
  p += 2 * group.rubyCount;
  group.baseCount = text[p++] ^ k;
  if (p + 2 * group.baseCount > textBytes)
    return false;
  group.base = text + p;
  group.end = p + 2 * group.baseCount;
  return true;
}

}  // namespace quill
