// Picks of a choice list: a click on an item, a digit key, a cancel, and the hover.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::TakeChoiceValue(std::int32_t value, bool byKey) {
  CSelectWin* w = CurrentChoiceWindow();
  if (w == nullptr)
    return;
  textWin.ClearChoiceHover();
  if (w->useKind == 1)
    SetVariable(w->resultVariable, value);
  else if (w->useKind == 2)
    JumpToLine(value);
  CloseChoicePicture();
  w->useKind = 0;
  mode = ModeNormal;
  choiceList.Close();
  w->Reset();
  if (byKey)
    textWin.EndClickWait();
  else
    textWin.page.clickWait = 0;
  CmdClearMessage();
  textWin.page.pageShown = 0;
  EnableWaitIcon();
}

void MainExecutive::TakeListItem(int index, bool byKey) {
  const CSelectWin* w = CurrentChoiceWindow();
  // The item rectangles and the values come apart only in a damaged save.
  if (w == nullptr || index < 0 || static_cast<std::size_t>(index) >= w->values.size())
    return;
  TakeChoiceValue(w->values[static_cast<std::size_t>(index)], byKey);
}

void MainExecutive::OnChoiceClick(int x, int y) {
  // The list first, then the map: a click on both keeps the map's value.
  if (choiceList.IsOpen()) {
    const CSelectWin* w = CurrentChoiceWindow();
    const int i = textWin.choiceRegions.HitTest(x, y);
    if (w != nullptr && i != -1 && w->shown != 0)
      TakeListItem(i, false);
  }
  OnMapClick(x, y);
  // A click on a line of the backlog page in view hears that page's voice again.
  if (textWin.backlogView != 0 && textWin.choiceRegions.HitTest(x, y) != -1)
    CmdReplayBacklogVoice();
}

void MainExecutive::OnChoiceKey(int index) {
  if (readAll == 1)
    return;
  if (choiceList.IsOpen() && index != -1 &&
      index < static_cast<int>(textWin.choiceRegions.rects.size()))
    TakeListItem(index, true);
  OnMapKey(index);
}

void MainExecutive::OnChoiceCancel(int /*x*/, int /*y*/) {
  if (readAll == 1 || setMoveActive != 0)
    return;
  OnMapCancel();
  if (!choiceList.IsOpen())
    return;
  const CSelectWin* w = CurrentChoiceWindow();
  if (w == nullptr)
    return;
  if (w->cancelValue == -1) {
    OnRightClick();
    return;
  }
  TakeChoiceValue(w->cancelValue, true);
}

void MainExecutive::CloseChoicePicture() {
  const int kind = textWin.page.choiceKind;
  if (kind != 3 && kind != 4)
    return;
  RemoveChoiceSprite();
  // The next list of the kind is laid out or built anew.
  if (kind == 3) {
    textWin.popupWin.laidOut = 0;
    textWin.popupWin.popupPicture.reset();
  } else {
    textWin.selectpopWin.built = 0;
    textWin.selectpopWin.listPicture.reset();
  }
}

void MainExecutive::HoverSelectpop(int x, int y) {
  SelectpopWindow& s = textWin.selectpopWin;
  if (x > draw.screenWidth || y > draw.screenHeight)
    return;
  // The row under the mouse is highlighted in a picture built anew, and the items are drawn
  // over it once.
  const int i = textWin.choiceRegions.HitTest(x, y);
  if (i != s.hovered)
    ShowSelectpopPicture(i);
  textWin.HoverSelectpopChoices(draw, x, y);
  QueueDirtyRect(textWin.changedRect);
}

void MainExecutive::OnMouseMove(int x, int y) {
  if (readAll == 1)
    return;
  if (mapOpen != 0 && x <= draw.screenWidth && y <= draw.screenHeight)
    HoverActiveMap(x, y);
  CSelectWin* w = CurrentChoiceWindow();
  if (w == nullptr || w->shown == 0)
    return;
  if (textWin.page.choiceKind == 4) {
    HoverSelectpop(x, y);
    QueueDirtyRect(textWin.windowRect);
    return;
  }
  // The items are drawn again over the window's or the popup's own pictures, not over their
  // last colours, so that anti-aliased edges do not build up with each change of hover.
  const TextPageState& p = textWin.page;
  const Rect text{p.areaLeft - 1, p.areaTop - textWin.charWidth / 2,
                  p.areaRight + textWin.charWidth, p.areaBottom};
  const Rect area =
      p.choiceKind == 3 ? textWin.ChoiceHoverRect() : platform::UnionRect(textWin.windowRect, text);
  if (textWin.choiceRegions.HitTest(x, y) != w->hovered && !area.IsEmpty())
    draw.RedrawRect(area);
  textWin.HoverChoices(draw, x, y);
  QueueDirtyRect(area.IsEmpty() ? textWin.changedRect : area);
}

void MainExecutive::MarkChoicesForRedraw() {
  if (textWin.shown != 0)
    textWin.selectWin.redraw = 1;
}

}  // namespace quill
