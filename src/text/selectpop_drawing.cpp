// Drawing the select-pop list's items, each centred on its row of the list picture, and their
// hover. The rows' rectangles are the list builder's.
#include "text/c_text_win.h"

namespace quill {

void CTextWin::DrawSelectpopItems(DCDC& renderer) {
  SelectpopWindow& list = choices_.selectpopWin;
  const CPicture* row = list.itemPictures[1].get();
  const int rowWidth = row != nullptr ? row->width : 0;
  const int rowHeight = row != nullptr ? row->height : 0;
  const int savedDarken = options_.darken;
  options_.darken = 0;
  for (const std::string& t : list.texts) {
    const int rowX = page.penX;
    const int k = static_cast<int>(t.size() / 2);
    const int dy = (rowHeight - metrics_.charHeight) / 2;
    page.penX += (rowWidth - k * metrics_.charWidth) / 2;
    page.penY += dy;
    // A further line starts at the row's left edge, not centred.
    DrawItemText(renderer, t, rowX);
    page.penX = rowX;
    page.penY += list.itemPitch - dy;
  }
  options_.darken = savedDarken;
}

void CTextWin::DrawSelectpopChoices(DCDC& renderer) {
  SelectpopWindow& list = choices_.selectpopWin;
  NewPage();
  changedRect = list.listRect;
  page.penX = page.choicePenX = list.listRect.left;
  page.penY = page.choicePenY = list.listRect.top;
  if (list.redraw != 0) {
    list.redraw = 0;
    DrawSelectpopItems(renderer);
  }
  page.choiceEndX = page.penX;
  page.choiceEndY = page.penY + 2 * weightStep + metrics_.charHeight;
  list.shown = 1;
}

int CTextWin::HoverSelectpopChoices(DCDC& renderer, int x, int y) {
  SelectpopWindow& list = choices_.selectpopWin;
  const int hit = choices_.choiceRegions.HitTest(x, y);
  // The items are drawn again only when the hover changes: the rows under them were built
  // anew for it, and drawing over the same glyphs again would thicken their blended edges.
  if (hit != list.hovered) {
    list.hovered = hit;
    list.redraw = 1;
    page.penX = page.choicePenX = list.listRect.left;
    page.penY = page.choicePenY = list.listRect.top;
    DrawSelectpopItems(renderer);
    list.redraw = 0;
  }
  changedRect = list.listPicture != nullptr ? list.listPicture->rect.AsRect() : list.listRect;
  return hit != -1 ? 1 : 0;
}

}  // namespace quill
