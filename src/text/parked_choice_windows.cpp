#include "text/parked_choice_windows.h"

#include <utility>

#include "text/c_text_win.h"

namespace quill {

void ParkedChoiceWindows::KeepFrameTiles(PopupWindow& popup) {
  std::vector<std::shared_ptr<CPicture>>& tiles = popup.tiles;
  if (!tiles.empty()) {
    keptFrameTiles = tiles;
  } else {
    tiles = std::move(keptFrameTiles);
    keptFrameTiles.clear();
  }
}

void ParkedChoiceWindows::Park(CTextWin& w) {
  w.RememberHighlight();
  parkedSelectWin.CopyFrom(w.selectWin);
  KeepFrameTiles(w.popupWin);
  parkedPopupWin.CopyFrom(w.popupWin);
  parkedSelectpopWin.CopyFrom(w.selectpopWin);
  parkedChoiceKind = w.ChoiceKind();
  choiceWindowsParked = 1;
}

void ParkedChoiceWindows::EmptyWindowLists(CTextWin& w) {
  w.popupWin.popupPicture.reset();
  w.selectpopWin.listPicture.reset();
  w.selectWin.Reset();
  w.popupWin.Reset();
  w.selectpopWin.Reset();
  w.popupWin.laidOut = 0;
  w.selectpopWin.built = 0;
}

std::optional<int> ParkedChoiceWindows::Unpark(CTextWin& w) {
  if (choiceWindowsParked != 1)
    return std::nullopt;
  const int kind = parkedChoiceKind;
  w.SetChoiceKind(kind);
  w.RecallHighlight();
  w.selectWin.CopyFrom(parkedSelectWin);
  if (kind == 3) {
    KeepFrameTiles(w.popupWin);
    w.popupWin.CopyFrom(parkedPopupWin);
  } else if (kind == 4) {
    w.selectpopWin.CopyFrom(parkedSelectpopWin);
  }
  // The copies own no built picture; the cached pictures they share stay with the cache.
  parkedPopupWin.popupPicture.reset();
  parkedSelectpopWin.listPicture.reset();
  choiceWindowsParked = 0;
  if (kind == 1 || kind == 2)
    w.selectWin.redraw = 1;
  else if (kind == 3)
    w.popupWin.redraw = 1;
  else if (kind == 4)
    w.selectpopWin.redraw = 1;
  return kind;
}

void ParkedChoiceWindows::Discard() {
  choiceWindowsParked = 0;
  parkedSelectWin.Reset();
  parkedPopupWin.Reset();
  parkedSelectpopWin.Reset();
}

}  // namespace quill
