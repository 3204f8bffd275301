/*
 * Takes the open choice list, or failing that the open map, off the page around a menu script.
 * Suspend parks a copy of the list before closing it, and Restore shows the list again from what
 * was parked. Discard drops both kinds of parked window instead.
 */
#include "save/choice_window_parking.h"

#include "graphics/c_draw.h"
#include "graphics/clickable_maps.h"
#include "save/text_window_screen.h"
#include "text/c_text_win.h"
#include "text/map_window.h"
#include "text/open_choice_list.h"
#include "text/parked_choice_windows.h"

namespace quill {

bool ChoiceWindowParking::Suspend() {
  CTextWin& w = p_.textWin;
  OpenChoiceList& list = p_.choiceList;
  bool listParked = false;
  if (list.Flag() == 1) {
    // Parked before Close and EmptyWindowLists, while the window still has its lists to copy.
    p_.parked.Park(w);
    list.Close();
    listParked = true;
    // Only the popup and the select-pop show a picture; the sprite is let go with it, so that no
    // later removal reads a picture that is gone.
    if (p_.parked.ParkedListShowsPicture() && list.ShowsPicture()) {
      p_.draw.RemoveSpriteAndQueue(list.Sprite(), p_.lzw, p_.updates, [this] {
        p_.textWin.MakePendingFonts();
        p_.screen.RedrawOverChange();
      });
      list.LetPictureGo();
    }
    ParkedChoiceWindows::EmptyWindowLists(w);
  } else if (p_.maps.MapOpen() == 1 && p_.maps.ActiveMap() != nullptr) {
    p_.maps.ParkActiveMap(p_.draw, p_.lzw, p_.updates, MapWindowOf(w));
  } else {
    return false;
  }
  w.EndClickWait();
  // False also stands for a parked map, so the result does not tell whether anything was
  // suspended.
  return listParked;
}

std::optional<ExecutiveMode> ChoiceWindowParking::Restore() {
  CTextWin& w = p_.textWin;
  std::optional<ExecutiveMode> mode;
  if (p_.parked.Unpark(w)) {
    p_.choiceList.Open();
    mode = ModeChoice;
    p_.screen.RedrawPage();
    if (!p_.screen.ShowChoiceList(p_.choiceList))
      mode = ModeNormal;
    w.HoldForPick();
  }
  // Runs whether or not a list was unparked, since a map is parked without one; mode then stays
  // empty.
  p_.maps.ReselectParkedMap();
  return mode;
}

void ChoiceWindowParking::Discard() {
  p_.parked.Discard();
  p_.maps.ForgetParkedMap();
}

}  // namespace quill
