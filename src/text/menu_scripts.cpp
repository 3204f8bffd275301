/*
 * Suspends the message page only once enter_ has accepted the script, and undoes the menu state in
 * End, which leaves auto mode to RestoreAutoMode.
 */
#include "text/menu_scripts.h"

#include "graphics/playing_sets.h"
#include "script/fast_forward.h"
#include "text/c_text_win.h"
#include "text/parked_choice_windows.h"

namespace quill {

bool MenuScripts::Call(int script) {
  if (!enter_(script))
    return false;
  parts_.textWin.StopWaitIcon(parts_.draw, parts_.lzw, parts_.updates);
  parts_.textWin.EnterMenuScript();
  return true;
}

void MenuScripts::RestoreAutoMode() {
  parts_.textWin.AutoAdvance().ResumeKept();
}

void MenuScripts::End() {
  parts_.textWin.SetMenuActive(false);
  parts_.parked.RequestRestore();
  parts_.fastForward.SetReadAll(0);
  rightClickOff_ = 0;
  // The note itself stays set until ForgetSnapshot.
  if (snapshot_ == 1)
    parts_.playingSets.Resume();
}

}  // namespace quill
