// Drawing the select-pop list's items, each centred on its row of the list picture, and their
// hover. The rows' rectangles are the list builder's.
#include "text/c_text_win.h"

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
    const int k = static_cast<int>(t.size() / 2);
    const int dy = (rowHeight - metrics_.charHeight) / 2;
    page.penX += (rowWidth - k * metrics_.charWidth) / 2;
    page.penY += dy;
    // A further line starts at the row's left edge, not centred.
    DrawItemText(renderer, t, rowX);
    page.penX = rowX;
    page.penY += list.ItemPitch() - dy;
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
