// The clear text of a choice item's line, as the choice windows collect it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/script_line.h"

namespace quill {

// Walks an item's text as the choice windows draw it: each character pair to `pair` (its code,
// first byte × 256 + second), and `lineBreak` where a pair holds a byte 0xFE that is not the
// item's last byte; the walk then moves on by one byte.
template <typename Pair, typename LineBreak>
void WalkItemText(std::string_view t, Pair&& pair, LineBreak&& lineBreak) {
  for (std::size_t b = 0; b < t.size();) {
    if (t[b] == '\xFE' || (b + 1 < t.size() && t[b + 1] == '\xFE')) {
      if (b + 1 == t.size())
        return;
      lineBreak();
      b += 1;
      continue;
    }
    if (b + 1 >= t.size())
      return;
    pair(static_cast<std::uint8_t>(t[b]) * 256u + static_cast<std::uint8_t>(t[b + 1]));
    b += 2;
  }
}

// The lines an item is drawn on, the characters of its first and of its widest line.
struct ItemTextShape {
  int lines = 1;
  int firstLinePairs = 0;
  int widestPairs = 0;
};
ItemTextShape MeasureItemText(std::string_view t);

// The byte pairs after the leading 'S', each byte XOR the line's key byte, then one 0xFE. A
// zero byte ends what a pair appends. The pairs run to the line's length: the key byte is no
// length (it is one byte of the record's key field), so a long line is read whole and a short
// one never past its end.
std::string ChoiceItemText(const ScriptLine& line);

}  // namespace quill
