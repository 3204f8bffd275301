// The choice windows around a menu script: an open choice list is copied aside and taken off
// before the menu script runs, and shown again with the same items and highlight on the tick
// after its return; an open map is drawn again and selected again afterwards. Showing the lists
// again draws in the player's text style, so the rule sits with the window's screen.
#pragma once

#include <optional>

#include "script/executive_mode.h"

namespace quill {

class CDraw;
class CTextWin;
class ClickableMaps;
class LZW;
class OpenChoiceList;
class ParkedChoiceWindows;
class TextWindowScreen;
class UpdateRectQueue;

class ChoiceWindowParking {
 public:
  struct Parts {
    TextWindowScreen& screen;
    CTextWin& textWin;
    OpenChoiceList& choiceList;
    ParkedChoiceWindows& parked;
    ClickableMaps& maps;
    CDraw& draw;
    LZW& lzw;
    UpdateRectQueue& updates;
  };
  explicit ChoiceWindowParking(Parts parts) : p_(parts) {}

  // Parks the open choice list (its picture let go) or the open map, ending the page's click
  // wait; true when a choice list was parked, which no longer waits for a pick.
  bool Suspend();
  // The parked list shown again, waiting for a pick, and a parked map selected again; the mode
  // the script is in after it when a list was parked (normal when its list has no items).
  std::optional<ExecutiveMode> Restore();
  // The parked windows go without being shown again.
  void Discard();

 private:
  Parts p_;
};

}  // namespace quill
