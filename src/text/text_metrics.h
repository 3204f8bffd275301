// The message window's metrics: the font size the system data gives, the glyph box of the fonts
// made from it, the extra advance and line gap, and the lines a page of the layout holds.
#pragma once

namespace quill {

struct TextMetrics {
  int fontSize = 0;
  int advanceExtra = 0;
  int lineGap = 0;
  int charHeight = 0;
  int charWidth = 0;
  int lineLimit = 0;
};

}  // namespace quill
