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
  if (!w.Empty())
    return false;
  // Nothing to pick from: no picture is shown and nothing waits for a pick; the text lines that
  // follow are typed again.
  list.Close();
  w.MarkShown();
  choices_.choiceRegions.Clear();
  return true;
}

void CTextWin::ShowPopupList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list) {
  PopupWindow& p = choices_.popupWin;
  // The picture of an earlier showing goes, with its sprite.
  list.EraseEarlierPicture(draw, p.PopupPicture());
  p.LayOutAndBuild(metrics_.charWidth, metrics_.charHeight, draw.Width(), draw.Height());
  list.ShowPicture(draw, p.PopupPicture());
  p.MarkForRedraw();
  DrawChoiceWindow(draw, updates);
  updates.Push(p.PopupPicture()->rect.AsRect());
  HoldForPick();
  SetWaitIconSwitch(0);
}

void CTextWin::ShowSelectpopList(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                                 OpenChoiceList& list) {
  SelectpopWindow& s = choices_.selectpopWin;
  s.LoadMissingItemPictures(lzw);
  choices_.choiceRegions.Clear();
  const std::vector<Rect> rows = list.ShowSelectpopPicture(draw, s, -1, metrics_.charHeight);
  s.MarkForRedraw();
  DrawChoiceWindow(draw, updates);
  for (const Rect& r : rows)
    choices_.choiceRegions.Add(s.ItemRegion(r));
  updates.Push(s.ListPicture()->rect.AsRect());
  HoldForPick();
  SetWaitIconSwitch(0);
}

void CTextWin::HoverChoiceList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list, int x,
                               int y) {
  CSelectWin* w = ChoiceWindowOfKind();
  if (w == nullptr || !w->Shown())
    return;
  if (page.choiceKind == 4) {
    if (x <= draw.Width() && y <= draw.Height()) {
      // The row under the mouse is highlighted in a picture built anew, and the items are drawn
      // over it once.
      const int i = choices_.choiceRegions.HitTest(x, y);
      if (i != choices_.selectpopWin.Hovered())
        list.ShowSelectpopPicture(draw, choices_.selectpopWin, i, metrics_.charHeight);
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
  if (choices_.choiceRegions.HitTest(x, y) != w->Hovered() && !area.IsEmpty())
    draw.RedrawRect(area);
  HoverChoices(draw, x, y);
  updates.Push(area.IsEmpty() ? changedRect : area);
}

}  // namespace quill
