/*
 * Turns a choice record into an item's clear text, and measures such text with the walk that also
 * draws it, so that the counts match the drawn lines.
 */
#include "text/choice_item_text.h"

#include <algorithm>

namespace quill {

std::string ChoiceItemText(const ScriptLine& line) {
  const auto k = static_cast<std::uint8_t>(line.key & 0xFF);
  const int length = std::clamp(line.length, 0, ScriptLine::kCapacity);
  std::string text;
  // With length 6 the pairs are bytes 1-2 and 3-4; byte 5 has no partner and is dropped.
  for (int i = 1; i + 1 < length; i += 2) {
    const auto b1 = static_cast<char>(line.text[i] ^ k);
    const auto b2 = static_cast<char>(line.text[i + 1] ^ k);
    if (b1 == '\0')
      continue;
    text.push_back(b1);
    if (b2 != '\0')
      text.push_back(b2);
  }
  text.push_back('\xFE');
  return text;
}

ItemTextShape MeasureItemText(std::string_view t) {
  ItemTextShape shape;
  int pairs = 0;
  WalkItemText(
      t, [&pairs](unsigned) { ++pairs; },
      [&] {
        if (shape.lines == 1)
          shape.firstLinePairs = pairs;
        shape.widestPairs = std::max(shape.widestPairs, pairs);
        pairs = 0;
        ++shape.lines;
      });
  // No break follows the last line, so its pairs are counted here.
  if (shape.lines == 1)
    shape.firstLinePairs = pairs;
  shape.widestPairs = std::max(shape.widestPairs, pairs);
  return shape;
}

}  // namespace quill
