// Where the next character or ruby group of a page goes. Typing, the skip layout and the redraw
// lay a page out with these same tests, so that a page is drawn again, and passed by a
// fast-forward, as it was typed.
#pragma once

#include "text/text_metrics.h"
#include "text/text_page_state.h"

namespace quill {

enum class RubyRow { kHere, kNextRow, kNextPage };

struct PageRows {
  const TextPageState& page;
  const TextMetrics& metrics;

  // The page has something on it to wait over: a line begun, or text on its first row.
  bool HoldsText() const;
  // Another character fits after the one at the pen.
  bool CharFitsAfterPen() const;
  // The line limit and the text area's bottom allow a row after the pen's.
  bool RowFollows() const;
  // Where a ruby group of so many base characters goes from the pen.
  RubyRow PlaceRubyGroup(int baseCount, bool pageHoldsText) const;
};

}  // namespace quill
