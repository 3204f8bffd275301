// The popup and select-pop lists on their pictures: built and shown through the open list's
// sprite on the top layer, their items drawn over them, and the hover of the select-pop, whose
// highlighted row is a picture built anew. A list without items is closed instead of shown.
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"
#include "text/open_choice_list.h"

namespace quill {

bool CTextWin::CloseEmptyList(CSelectWin& w, OpenChoiceList& list) {
  if (!w.texts.empty())
    return false;
  // Nothing to pick from: no picture is shown and nothing waits for a pick; the text lines that
  // follow are typed again.
  list.Close();
  w.shown = 1;
  choices_.choiceRegions.Clear();
  return true;
}

void CTextWin::ShowPopupList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list) {
  PopupWindow& p = choices_.popupWin;
  const int n = p.ComputeLayout(metrics_.charWidth, metrics_.charHeight);
  // The picture of an earlier showing goes, with its sprite.
  list.EraseEarlierPicture(draw, p.popupPicture);
  p.popupPicture.reset();
  if (n > 0) {
    // The items follow each other a line apart, filling the text rectangle laid out for them.
    p.itemPitch = metrics_.charHeight;
    if (p.centred == 1)
      p.CentreOnScreen(draw.Width(), draw.Height());
  }
  p.BuildPicture();
  list.ShowPicture(draw, p.popupPicture);
  p.redraw = 1;
  DrawChoiceWindow(draw, updates);
  updates.Push(p.popupPicture->rect.AsRect());
  HoldForPick();
  SetWaitIconSwitch(0);
}

void CTextWin::ShowSelectpopList(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                                 OpenChoiceList& list) {
  SelectpopWindow& s = choices_.selectpopWin;
  for (int i = 0; i < 2; ++i) {
    if (s.itemPictures[i] == nullptr && s.itemPictureNumbers[i] >= 0) {
      lzw.LoadPicture(s.itemPictureNumbers[i], 0, 0);
      s.itemPictures[i] = lzw.GetCachedPicture(s.itemPictureNumbers[i]);
    }
  }
  choices_.choiceRegions.Clear();
  const std::vector<Rect> rows = list.ShowSelectpopPicture(draw, s, -1);
  s.redraw = 1;
  DrawChoiceWindow(draw, updates);
  // The builder's slot rectangles count rows from the bottom of the picture; read from the top
  // and raised by the row gap they fall on the drawn rows.
  for (const Rect& r : rows)
    choices_.choiceRegions.Add({r.left + s.x, r.top + s.y - SelectpopWindow::kRowGap, r.right + s.x,
                                r.bottom + s.y - SelectpopWindow::kRowGap});
  updates.Push(s.listPicture->rect.AsRect());
  HoldForPick();
  SetWaitIconSwitch(0);
}

void CTextWin::HoverChoiceList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list, int x,
                               int y) {
  CSelectWin* w = ChoiceWindowOfKind();
  if (w == nullptr || w->shown == 0)
    return;
  if (page.choiceKind == 4) {
    if (x <= draw.Width() && y <= draw.Height()) {
      // The row under the mouse is highlighted in a picture built anew, and the items are drawn
      // over it once.
      const int i = choices_.choiceRegions.HitTest(x, y);
      if (i != choices_.selectpopWin.hovered)
        list.ShowSelectpopPicture(draw, choices_.selectpopWin, i);
      HoverSelectpopChoices(draw, x, y);
      updates.Push(changedRect);
    }
    updates.Push(windowRect);
    return;
  }
  // The items are drawn again over the window's or the popup's own pictures, not over their
  // last colours, so that anti-aliased edges do not build up with each change of hover.
  const Rect area = page.choiceKind == 3 ? ChoiceHoverRect()
                                         : platform::UnionRect(windowRect, TextAreaWithReach());
  if (choices_.choiceRegions.HitTest(x, y) != w->hovered && !area.IsEmpty())
    draw.RedrawRect(area);
  HoverChoices(draw, x, y);
  updates.Push(area.IsEmpty() ? changedRect : area);
}

}  // namespace quill
