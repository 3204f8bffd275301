// Picks of a choice list: a click on an item, a digit key, a cancel, and the hover.
#include <cstdint>
#include <optional>

#include "shell/input_reactions.h"

namespace quill {
namespace {

// A pick or cancel of a popup or select-pop list takes its picture off, with the message window
// drawn again over what it covered; the next list of the kind is laid out or built anew.
void CloseChoicePicture(MainExecutive& e) {
  if (!e.textWin.ChoiceKindShowsPicture())
    return;
  if (e.choiceList.ShowsPicture()) {
    e.draw.RemoveSpriteAndQueue(e.choiceList.Sprite(), e.lzw, e.updateRects, [&e] {
      e.textWin.MakePendingFonts();
      e.textScreen.RedrawOverChange();
    });
    e.choiceList.LetPictureGo();
  }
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
  if (w->PickSetsVariable())
    e.SetVariable(w->ResultVariable(), value);
  else if (w->PickJumpsToLine())
    e.cursor.JumpToLine(value);
  CloseChoicePicture(e);
  e.SetMode(ModeNormal);
  e.choiceList.Close();
  w->EndPick();
  if (byKey)
    t.EndClickWait();
  e.CmdClearMessage();
  t.EndPageWait();
  e.EnableWaitIcon();
}

void TakeListItem(MainExecutive& e, int index, bool byKey) {
  const CSelectWin* w = e.textWin.ChoiceWindowOfKind();
  if (w == nullptr)
    return;
  if (const std::optional<std::int32_t> value = w->ValueAt(index))
    TakeChoiceValue(e, *value, byKey);
}

}  // namespace

void InputReactions::OnChoiceClick(int x, int y) {
  const CTextWin& t = e_.textWin;
  // The list first, then the map: a click on both keeps the map's value.
  if (e_.choiceList.IsOpen()) {
    const CSelectWin* w = t.ChoiceWindowOfKind();
    const int i = t.Choices().choiceRegions.HitTest(x, y);
    if (w != nullptr && i != -1 && w->Shown())
      TakeListItem(e_, i, false);
  }
  if (const int i = e_.clickableMaps.ClickedButton(e_.draw, x, y); i >= 0)
    TakeMapButton(i, true);
  // A click on a line of the backlog page in view hears that page's voice again.
  if (t.InBacklogView() && t.Choices().choiceRegions.HitTest(x, y) != -1)
    e_.CmdReplayBacklogVoice();
}

void InputReactions::OnChoiceKey(int index) {
  if (e_.fastForward.ReadAll() == 1)
    return;
  if (e_.choiceList.IsOpen() && index != -1 &&
      index < static_cast<int>(e_.textWin.Choices().choiceRegions.rects.size()))
    TakeListItem(e_, index, true);
  if (e_.clickableMaps.ActiveMapTakes(e_.draw, index))
    TakeMapButton(index, false);
}

void InputReactions::OnChoiceCancel(int /*x*/, int /*y*/) {
  if (e_.fastForward.ReadAll() == 1 || e_.setCommands.Moves().Active())
    return;
  TakeMapValue(e_.clickableMaps.CancelValue(e_.draw), true);
  if (!e_.choiceList.IsOpen())
    return;
  const CSelectWin* w = e_.textWin.ChoiceWindowOfKind();
  if (w == nullptr)
    return;
  if (w->CancelValue() == -1) {
    OnRightClick();
    return;
  }
  TakeChoiceValue(e_, w->CancelValue(), true);
}

void InputReactions::OnMouseMove(int x, int y) {
  if (e_.fastForward.ReadAll() == 1)
    return;
  CDraw& d = e_.draw;
  if (e_.clickableMaps.MapOpen() != 0 && x <= d.Width() && y <= d.Height())
    PlayHoverSound(e_.clickableMaps.HoverActiveMap(d, e_.lzw, e_.updateRects, x, y,
                                                   e_.textWin.AutoAdvance().Flag()));
  e_.textWin.HoverChoiceList(d, e_.updateRects, e_.choiceList, x, y);
}

}  // namespace quill
