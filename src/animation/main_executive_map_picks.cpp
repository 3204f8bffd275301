// Picks on the clickable maps: a button of the map a command opened, and a button of the message
// window's bar while a page waits for a click.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::TakeMapButton(int index, bool byClick) {
  GGClickableMap& map = *clickableMaps.ActiveMap();
  const BottonGG& b = *map.buttons[static_cast<std::size_t>(index)];
  if (b.value != -1)
    SetVariable(map.resultVariable, b.value);
  if (b.snapshotFlag == 1) {
    // The game as it is at the pick, before the menu script runs, for its save screens.
    savedGames.BuildImage();
    savedGames.ScanSlots();
    menuSnapshot = 1;
  }
  if (b.script != -1 && lzw.HasScript(b.script)) {
    // The return brings back the click wait this pick interrupts, if any, and no older one: a
    // click wait remembered before the map opened (a list picked by key, a game loaded at the
    // map) would hold the script after the map's line and take the next press of a button.
    textWin.ForgetParkedClickWait();
    // After the return the script goes on after the line that opened the map. Only a menu
    // script's return brings parked windows back, so nothing is parked unless one was entered
    // (an entry that cannot be read enters none).
    if (EnterScript(b.script, ScriptLines().lineIndex, false)) {
      SuspendChoiceWindows();
      if (byClick)
        textWin.menuActive = 1;
    }
  }
  map.ResetButtons();
  CloseActiveMap();
}

void MainExecutive::CloseActiveMap() {
  mode = ModeNormal;
  clickableMaps.CloseActiveMap();
}

void MainExecutive::OnMapClick(int x, int y) {
  const int i = clickableMaps.ClickedButton(draw, x, y);
  if (i >= 0)
    TakeMapButton(i, true);
}

void MainExecutive::OnMapKey(int index) {
  if (clickableMaps.ActiveMapTakes(draw, index))
    TakeMapButton(index, false);
}

void MainExecutive::OnMapWheel(int down) {
  const std::int32_t v = clickableMaps.WheelValue(down);
  if (v == -1)
    return;
  SetVariable(clickableMaps.ActiveMap()->resultVariable, v);
  CloseActiveMap();
}

void MainExecutive::OnMapCancel() {
  const std::int32_t v = clickableMaps.CancelValue(draw);
  if (v == -1)
    return;
  SetVariable(clickableMaps.ActiveMap()->resultVariable, v);
  clickableMaps.ActiveMap()->ResetButtons();
  CloseActiveMap();
}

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
  textWin.windowKind = 2;  // the window of a pressed bar is a button-bar window
  updateRects.Push(bar.mapRect.AsRect());
  // A button that calls no other script only shows its press: what a menu script would give
  // back (right click, auto mode, a snapshot) is left as it is.
  if (b.script == -1 || b.script == scriptNumber || !lzw.HasScript(b.script))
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
    textWin.menuActive = 1;
  return 1;
}

}  // namespace quill
