/*
 * Moves the open choice lists into copies and back, so that other lists can use the window in
 * between. Park copies first, EmptyWindowLists may then clear the originals, and Unpark puts back
 * the list its kind selects. Only a set parked flag lets Unpark act.
 */
#include "text/parked_choice_windows.h"

#include "text/c_text_win.h"

namespace quill {

void ParkedChoiceWindows::KeepFrameTiles(PopupWindow& popup) {
  popup.ExchangeFrameTiles(keptFrameTiles);
}

void ParkedChoiceWindows::Park(CTextWin& w) {
  ChoiceWindows& c = w.Choices();
  c.highlight.Remember();
  parkedSelectWin.CopyFrom(c.selectWin);
  // PopupWindow::CopyFrom leaves the tiles out, so they are kept separately.
  KeepFrameTiles(c.popupWin);
  parkedPopupWin.CopyFrom(c.popupWin);
  parkedSelectpopWin.CopyFrom(c.selectpopWin);
  parkedChoiceKind = w.ChoiceKind();
  choiceWindowsParked = 1;
}

void ParkedChoiceWindows::EmptyWindowLists(CTextWin& w) {
  ChoiceWindows& c = w.Choices();
  c.popupWin.DropPicture();
  c.selectpopWin.DropPicture();
  c.EmptyLists();
}

std::optional<int> ParkedChoiceWindows::Unpark(CTextWin& w) {
  if (choiceWindowsParked != 1)
    return std::nullopt;
  const int kind = parkedChoiceKind;
  w.SetChoiceKind(kind);
  ChoiceWindows& c = w.Choices();
  c.highlight.Recall();
  c.selectWin.CopyFrom(parkedSelectWin);
  // The plain list is copied back for every kind, the other two only for their own.
  if (kind == 3) {
    KeepFrameTiles(c.popupWin);
    c.popupWin.CopyFrom(parkedPopupWin);
  } else if (kind == 4) {
    c.selectpopWin.CopyFrom(parkedSelectpopWin);
  }
  // The copies own no built picture; the cached pictures they share stay with the cache.
  parkedPopupWin.DropPicture();
  parkedSelectpopWin.DropPicture();
  choiceWindowsParked = 0;
  if (kind == 1 || kind == 2)
    c.selectWin.MarkForRedraw();
  else if (kind == 3)
    c.popupWin.MarkForRedraw();
  else if (kind == 4)
    c.selectpopWin.MarkForRedraw();
  return kind;
}

// Kept frame tiles and a pending restore request are not touched here.
void ParkedChoiceWindows::Discard() {
  choiceWindowsParked = 0;
  parkedSelectWin.Reset();
  parkedPopupWin.Reset();
  parkedSelectpopWin.Reset();
}

}  // namespace quill
