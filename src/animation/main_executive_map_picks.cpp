// A button of the message window's bar picked while a page waits for a click.
#include "script/main_executive.h"

namespace quill {

int MainExecutive::ActOnBarButton(int index, bool homeKey) {
  GGClickableMap& bar = textWin.CurrentBar();
  if (index < 0 || static_cast<std::size_t>(index) >= bar.buttons.size())
    return 0;
  const BottonGG& b = *bar.buttons[static_cast<std::size_t>(index)];
  if (!homeKey)
    RefreshReadMark();
  if (!homeKey && b.HeldFor(choiceList.IsOpen(), textWin.autoMode.Flag())) {
    rightClickOff = 0;
    return 0;
  }
  draw.PressBarButton(bar, lzw, index);
  textWin.MarkButtonBarWindow();  // the window of a pressed bar is a button-bar window
  updateRects.Push(bar.mapRect.AsRect());
  // A button that calls no other script only shows its press: what a menu script would give
  // back (right click, auto mode, a snapshot) is left as it is.
  if (b.script == -1 || b.script == cursor.ScriptNumber() || !lzw.HasScript(b.script))
    return 1;
  if (!homeKey)
    rightClickOff = 1;
  if (b.snapshotFlag == 1) {
    savedGames.BuildImage();
    menuSnapshot = 1;
    if (!homeKey) {
      CmdSuspendAnimations();
      readMarks.KeepForMenu();
    }
  }
  if (CallMenuScript(b.script))
    textWin.SetMenuActive(true);
  return 1;
}

}  // namespace quill
