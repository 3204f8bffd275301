// A ruby group of a message-text line: after the group's mark pair, the ruby's count and its
// characters, then the base's count and its stored pairs.
#pragma once

#include <cstdint>
#include <string>

#include "text/text_line_view.h"

namespace quill {

struct RubyGroup {
  int rubyCount = 0;
  std::string ruby;  // clear
  int baseCount = 0;
  const std::uint8_t* base = nullptr;  // the stored base pairs
  int end = 0;                         // the read position after the group
};

// The group whose mark pair stands at the read position; false when its counts do not fit the
// line.
bool ReadRubyGroup(const TextLineView& line, int position, RubyGroup& group);

}  // namespace quill
