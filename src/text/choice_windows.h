// The message window's choice lists: the list in the window, the popup and the select-pop, the
// rectangles of the items on the screen, and the item a list highlights when it opens.
#pragma once

#include "base/region_list.h"
#include "text/c_select_win.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill {

struct ChoiceWindows {
  CSelectWin selectWin;
  PopupWindow popupWin;
  SelectpopWindow selectpopWin;
  RegionList choiceRegions;
  int highlightIndex = -1;
  int rememberedHighlightIndex = -1;

  // The highlight is kept while the lists are parked, and comes back with them.
  void RememberHighlight() { rememberedHighlightIndex = highlightIndex; }
  void RecallHighlight() { highlightIndex = rememberedHighlightIndex; }
  // Every list empty, the popup laid out and the select-pop built anew when next shown.
  void EmptyLists() {
    selectWin.Reset();
    popupWin.EmptyList();
    selectpopWin.EmptyList();
  }
};

}  // namespace quill
