#include "text/page_rows.h"

namespace quill {

bool PageRows::HoldsText() const {
  // A row can fill without starting a second one (a window of one row), so the line count alone
  // does not tell an empty page.
  return page.lineCount != 0 || !page.pageText.empty();
}

bool PageRows::CharFitsAfterPen() const {
  return page.penX + 2 * metrics.charWidth < page.areaRight;
}

bool PageRows::RowFollows() const {
  return page.lineCount < metrics.lineLimit &&
         page.penY + metrics.charHeight + metrics.lineGap < page.areaBottom;
}

RubyRow PageRows::PlaceRubyGroup(int baseCount, bool pageHoldsText) const {
  if (page.penX + (baseCount + 1) * metrics.charWidth < page.areaRight)
    return RubyRow::kHere;
  if (RowFollows())
    return RubyRow::kNextRow;
  // A group wider than the row of an empty page has no page to wait for: it is drawn there.
  return pageHoldsText ? RubyRow::kNextPage : RubyRow::kHere;
}

}  // namespace quill
