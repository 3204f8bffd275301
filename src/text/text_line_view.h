// A message-text line as the typing reads it, without the script's line around it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "script/script_line.h"

namespace quill {

// A message-text line as the script holds it: 'S', then the stored bytes; key byte k.
struct TextLineView {
  const std::uint8_t* text = nullptr;
  int length = 0;
  std::uint8_t key = 0;

  static TextLineView Of(const ScriptLine& line) {
    return {line.text.data(), std::clamp(line.length, 0, ScriptLine::kCapacity),
            static_cast<std::uint8_t>(line.key & 0xFF)};
  }
};

}  // namespace quill
