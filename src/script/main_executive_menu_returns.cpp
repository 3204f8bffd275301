// The returns from menu scripts (opcodes 62, 76 and 126). A menu script is entered without counting
// the call and without clearing the local variables, so its return keeps the locals it shares with
// the interrupted script and leaves the call counter alone.
#include "script/main_executive.h"
#include "text/bar_buttons.h"

namespace quill {

void MainExecutive::CmdReturnFromMenu() {
  CTextWin& w = textWin;
  menuScripts.RestoreAutoMode();
  if (!cursor.Calls().empty()) {
    if (cursor.PopCallFrame().interruptedClickWait == 1)
      w.ResumeClickWait();
  } else {
    cursor.LoadScript(0);
  }
  // The pressed bar button is let go and no button stays hovered.
  if (w.Shown() && fastForward.SkipMode() == 0 && w.IsButtonBar())
    BarButtons(w, draw, lzw, updateRects).Release(clickableMaps.MapEnabledOnly());
  w.RestoreTextSpeed();
  menuScripts.End();
  if (fastForward.SkipToChoice() == 1 || fastForward.SkipToUnread() == 1) {
    if (fastForward.SkipMode() == 0 && !w.Skipping())
      textWin.StopWaitIcon(draw, lzw, updateRects);
    CmdClearMessage();
    w.EndPageWait();
  }
}

void MainExecutive::CmdReturnFromMenuAndCall() {
  CmdReturnFromMenu();
  cursor.ReturnFromCall();
  textWin.EndClickWait();
  textWin.ResetPage();
  parkedChoiceWindows.CancelRestore();
  // The script the parked windows belong to has been left: nothing may bring them back later.
  choiceParking.Discard();
  // The next showing of the window configures it in full; its text key term is fixed at build
  // time, so nothing else goes back to its start-up value.
  textWin.ConfigureAgain();
  menuScripts.ForgetSnapshot();
}

bool MainExecutive::EnterMenuScript(std::int32_t script, std::int32_t returnLine) {
  if (!cursor.EnterMenuScript(script, returnLine, textWin.WaitsForClick()))
    return false;
  if (choiceParking.Suspend())
    mode = ModeNormal;
  return true;
}

void MainExecutive::CmdRestoreAuto() {
  menuScripts.RestoreAutoMode();
  menuScripts.End();
}

}  // namespace quill
