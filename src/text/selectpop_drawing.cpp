// Drawing the select-pop list's items, each centred on its row of the list picture, and their
// hover. The rows' rectangles are the list builder's.
#include <algorithm>

#include "text/c_text_win.h"
#include "text/choice_item_text.h"

namespace quill {

void CTextWin::DrawSelectpopItems(DCDC& renderer) {
  SelectpopWindow& list = choices_.selectpopWin;
  const CPicture* row = list.RowPicture();
  const int rowWidth = row != nullptr ? row->width : 0;
  const int rowHeight = row != nullptr ? row->height : 0;
  const int savedDarken = options_.darken;
  options_.darken = 0;
  for (const std::string& t : list.Texts()) {
    const int rowX = page.penX;
    const int rowY = page.penY;
    const ItemTextShape shape = MeasureItemText(t);
    // The first line is centred on the row picture. The lines of an item of several are
    // centred on it as far as it holds them and start no higher than its top: the rows grew to
    // hold them.
    int dy = (rowHeight - shape.lines * metrics_.charHeight) / 2;
    if (shape.lines > 1)
      dy = std::max(dy, 0);
    page.penX += (rowWidth - shape.firstLinePairs * metrics_.charWidth) / 2;
    page.penY += dy;
    // A further line starts at the row's left edge, not centred.
    DrawItemText(renderer, t, rowX);
    page.penX = rowX;
    page.penY = rowY + list.ItemPitch();
  }
  options_.darken = savedDarken;
}

void CTextWin::DrawSelectpopChoices(DCDC& renderer) {
  SelectpopWindow& list = choices_.selectpopWin;
  NewPage();
  changedRect = list.ListRect();
  page.penX = page.choicePenX = list.ListRect().left;
  page.penY = page.choicePenY = list.ListRect().top;
  if (list.TakeRedraw())
    DrawSelectpopItems(renderer);
  page.choiceEndX = page.penX;
  page.choiceEndY = page.penY + 2 * weightStep + metrics_.charHeight;
  list.MarkShown();
}

int CTextWin::HoverSelectpopChoices(DCDC& renderer, int x, int y) {
  SelectpopWindow& list = choices_.selectpopWin;
  const int hit = choices_.choiceRegions.HitTest(x, y);
  // The items are drawn again only when the hover changes: the rows under them were built
  // anew for it, and drawing over the same glyphs again would thicken their blended edges.
  if (list.MoveHover(hit)) {
    page.penX = page.choicePenX = list.ListRect().left;
    page.penY = page.choicePenY = list.ListRect().top;
    DrawSelectpopItems(renderer);
    list.TakeRedraw();
  }
  changedRect = list.ListPicture() != nullptr ? list.ListPicture()->rect.AsRect() : list.ListRect();
  return hit != -1 ? 1 : 0;
}

}  // namespace quill
