// The message window's choice lists: the list in the window, the popup and the select-pop, the
// rectangles of the items on the screen, and the item a list highlights when it opens.
#pragma once

#include "base/region_list.h"
#include "text/c_select_win.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill {

// The item a list highlights when it opens (-1 none), from its show command: while there is one
// the items are drawn in the hover and normal colours, else dimmed. It is kept while the lists
// are parked, and comes back with them.
class ChoiceHighlight {
 public:
  void Set(int index) { highlightIndex = index; }
  void Clear() { highlightIndex = -1; }
  int Index() const { return highlightIndex; }
  bool Any() const { return highlightIndex != -1; }
  void Remember() { rememberedHighlightIndex = highlightIndex; }
  void Recall() { highlightIndex = rememberedHighlightIndex; }

 private:
  int highlightIndex = -1;
  int rememberedHighlightIndex = -1;
};

struct ChoiceWindows {
  CSelectWin selectWin;
  PopupWindow popupWin;
  SelectpopWindow selectpopWin;
  RegionList choiceRegions;
  ChoiceHighlight highlight;

  // Every list empty, the popup laid out and the select-pop built anew when next shown.
  void EmptyLists() {
    selectWin.Reset();
    popupWin.EmptyList();
    selectpopWin.EmptyList();
  }
};

}  // namespace quill
