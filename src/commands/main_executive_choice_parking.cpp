// The choice windows around a menu script: an open choice list is copied aside and taken off
// before the menu script runs, and shown again with the same items and highlight on the tick
// after its return; an open map is drawn again and selected again afterwards.
#include <algorithm>
#include <optional>

#include "script/main_executive.h"
#include "text/map_window.h"

namespace quill {

int MainExecutive::SuspendChoiceWindows() {
  CTextWin& w = textWin;
  if (choiceList.Flag() == 1) {
    parkedChoiceWindows.Park(w);
    choiceList.Close();
    mode = ModeNormal;
    // Only the popup and the select-pop show a picture; the sprite is let go with it, so that no
    // later removal reads a picture that is gone.
    if (parkedChoiceWindows.ParkedListShowsPicture() && choiceList.ShowsPicture()) {
      draw.RemoveSpriteAndQueue(choiceList.Sprite(), lzw, updateRects, [this] {
        textWin.MakePendingFonts();
        RedrawMessageWindow();
      });
      choiceList.LetPictureGo();
    }
    ParkedChoiceWindows::EmptyWindowLists(w);
  } else if (clickableMaps.MapOpen() == 1 && clickableMaps.ActiveMap() != nullptr) {
    clickableMaps.ParkActiveMap(draw, lzw, updateRects, MapWindowOf(w));
  } else {
    return 0;
  }
  w.EndClickWait();
  return 1;
}

void MainExecutive::RestoreChoiceWindows() {
  CTextWin& w = textWin;
  menuScripts.ForgetSnapshot();
  if (const std::optional<int> parked = parkedChoiceWindows.Unpark(w)) {
    const int kind = *parked;
    choiceList.Open();
    mode = ModeChoice;
    RedrawTextWindow();
    if (kind == 1 || kind == 2)
      textWin.DrawChoiceWindow(draw, updateRects);
    else if (kind == 3)
      BuildPopupChoice();
    else if (kind == 4)
      BuildSelectpopChoice();
    w.HoldForPick();
  }
  clickableMaps.ReselectParkedMap();
}

void MainExecutive::DiscardParkedChoiceWindows() {
  parkedChoiceWindows.Discard();
  clickableMaps.ForgetParkedMap();
}

}  // namespace quill
