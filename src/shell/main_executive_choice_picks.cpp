// Picks of a choice list: a click on an item, a digit key, a cancel, and the hover.
#include "script/main_executive.h"

namespace quill {
namespace {

// A pick or cancel of a popup or select-pop list takes its picture off; the next list of the
// kind is laid out or built anew.
void CloseChoicePicture(MainExecutive& e) {
  if (!e.textWin.ChoiceKindShowsPicture())
    return;
  e.RemoveChoiceSprite();
  e.textWin.ForgetChoicePicture();
}

// Uses the value as a pick of the current list does, then closes the list; a key pick ends the
// click wait through the message window.
void TakeChoiceValue(MainExecutive& e, std::int32_t value, bool byKey) {
  CTextWin& t = e.textWin;
  CSelectWin* w = t.ChoiceWindowOfKind();
  if (w == nullptr)
    return;
  t.ClearChoiceHover();
  if (w->useKind == 1)
    e.SetVariable(w->resultVariable, value);
  else if (w->useKind == 2)
    e.JumpToLine(value);
  CloseChoicePicture(e);
  w->useKind = 0;
  e.SetMode(ModeNormal);
  e.choiceList.Close();
  w->Reset();
  if (byKey)
    t.EndClickWait();
  e.CmdClearMessage();
  t.EndPageWait();
  e.EnableWaitIcon();
}

void TakeListItem(MainExecutive& e, int index, bool byKey) {
  const CSelectWin* w = e.textWin.ChoiceWindowOfKind();
  // The item rectangles and the values come apart only in a damaged save.
  if (w == nullptr || index < 0 || static_cast<std::size_t>(index) >= w->values.size())
    return;
  TakeChoiceValue(e, w->values[static_cast<std::size_t>(index)], byKey);
}

void HoverSelectpop(MainExecutive& e, int x, int y) {
  CTextWin& t = e.textWin;
  SelectpopWindow& s = t.selectpopWin;
  if (x > e.draw.screenWidth || y > e.draw.screenHeight)
    return;
  // The row under the mouse is highlighted in a picture built anew, and the items are drawn
  // over it once.
  const int i = t.choiceRegions.HitTest(x, y);
  if (i != s.hovered)
    e.choiceList.ShowSelectpopPicture(e.draw, s, i);
  t.HoverSelectpopChoices(e.draw, x, y);
  e.updateRects.Push(t.changedRect);
}

}  // namespace

void MainExecutive::OnChoiceClick(int x, int y) {
  // The list first, then the map: a click on both keeps the map's value.
  if (choiceList.IsOpen()) {
    const CSelectWin* w = textWin.ChoiceWindowOfKind();
    const int i = textWin.choiceRegions.HitTest(x, y);
    if (w != nullptr && i != -1 && w->shown != 0)
      TakeListItem(*this, i, false);
  }
  OnMapClick(x, y);
  // A click on a line of the backlog page in view hears that page's voice again.
  if (textWin.backlogView != 0 && textWin.choiceRegions.HitTest(x, y) != -1)
    CmdReplayBacklogVoice();
}

void MainExecutive::OnChoiceKey(int index) {
  if (fastForward.ReadAll() == 1)
    return;
  if (choiceList.IsOpen() && index != -1 &&
      index < static_cast<int>(textWin.choiceRegions.rects.size()))
    TakeListItem(*this, index, true);
  OnMapKey(index);
}

void MainExecutive::OnChoiceCancel(int /*x*/, int /*y*/) {
  if (fastForward.ReadAll() == 1 || setMove.Active())
    return;
  OnMapCancel();
  if (!choiceList.IsOpen())
    return;
  const CSelectWin* w = textWin.ChoiceWindowOfKind();
  if (w == nullptr)
    return;
  if (w->cancelValue == -1) {
    OnRightClick();
    return;
  }
  TakeChoiceValue(*this, w->cancelValue, true);
}

void MainExecutive::OnMouseMove(int x, int y) {
  if (fastForward.ReadAll() == 1)
    return;
  if (mapOpen != 0 && x <= draw.screenWidth && y <= draw.screenHeight)
    HoverActiveMap(x, y);
  CSelectWin* w = textWin.ChoiceWindowOfKind();
  if (w == nullptr || w->shown == 0)
    return;
  if (textWin.ChoiceKind() == 4) {
    HoverSelectpop(*this, x, y);
    updateRects.Push(textWin.windowRect);
    return;
  }
  // The items are drawn again over the window's or the popup's own pictures, not over their
  // last colours, so that anti-aliased edges do not build up with each change of hover.
  const Rect area = textWin.ChoiceKind() == 3
                        ? textWin.ChoiceHoverRect()
                        : platform::UnionRect(textWin.windowRect, textWin.TextAreaWithReach());
  if (textWin.choiceRegions.HitTest(x, y) != w->hovered && !area.IsEmpty())
    draw.RedrawRect(area);
  textWin.HoverChoices(draw, x, y);
  updateRects.Push(area.IsEmpty() ? textWin.changedRect : area);
}

}  // namespace quill
