// The choice windows put aside while a menu script runs: copies of the open lists, the kind that
// was open, the popup's frame tiles, and the request to show them again on the tick after the
// menu's return.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "graphics/c_picture.h"
#include "text/c_select_win.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill {

class CTextWin;

class ParkedChoiceWindows {
 public:
  // Copies the window's lists, its highlight and its choice-window kind aside; the popup's frame
  // tiles are kept. The lists on the window stay until EmptyWindowLists.
  void Park(CTextWin& w);
  // The lists on the window emptied, their built pictures let go (made again from the copies
  // after the return).
  static void EmptyWindowLists(CTextWin& w);
  // The parked lists back on the window with their highlight and kind, marked to be drawn
  // again; the kind, or none when nothing was parked.
  std::optional<int> Unpark(CTextWin& w);
  // The copies go without being shown again (a new game, a load, a menu that does not return).
  void Discard();
  // Nothing is parked any more; the copies stay until the next park.
  void Forget() { choiceWindowsParked = 0; }
  bool Parked() const { return choiceWindowsParked == 1; }
  // The popup or the select-pop was parked: its picture is on the screen.
  bool ParkedListShowsPicture() const { return parkedChoiceKind == 3 || parkedChoiceKind == 4; }
  // The popup's frame tiles are kept while it holds them, else it takes back the kept ones.
  void KeepFrameTiles(PopupWindow& popup);

  // The menu returned: the parked windows are shown again on the next tick.
  void RequestRestore() { restoreChoiceWindowsPending = 1; }
  void CancelRestore() { restoreChoiceWindowsPending = 0; }
  bool RestorePending() const { return restoreChoiceWindowsPending != 0; }

 private:
  int choiceWindowsParked = 0;
  int parkedChoiceKind = 0;
  CSelectWin parkedSelectWin;
  PopupWindow parkedPopupWin;
  SelectpopWindow parkedSelectpopWin;
  // The popup's frame tiles while parked, shared with the popup.
  std::vector<std::shared_ptr<CPicture>> keptFrameTiles;
  int restoreChoiceWindowsPending = 0;
};

}  // namespace quill
