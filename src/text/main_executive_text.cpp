// The executive's message-window opcodes that only drive the window: the layout switches and
// their restore (80 to 84), ending the page (30), the click-wait icon switch (51, 52) and the
// click wait (87).
#include "script/main_executive.h"

namespace quill {
namespace {

// The layout switch of opcodes 80 and 81: 1 full screen, 0 window.
void SwitchTextLayout(MainExecutive& e, int fullScreen) {
  CTextWin& w = e.textWin;
  if (w.Shown()) {
    // The old bar leaves with the coming transition, keeping its default button.
    w.HideBar(e.draw, e.lzw, e.transitions, 9999);
  } else {
    w.InitWindow(e.lzw, e.draw.Animations().sets);
    e.playerSettings.SetTextStyleSetting(w.TextStyle());
  }
  if (!e.playerSettings.SameTextStyle(w.TextStyle()))
    w.RemakeFonts();
  w.SwitchLayoutTo(fullScreen);
  const std::int32_t t = e.cursor.ReadValueArg("");  // read for every window kind
  e.draw.StageClickableMapShow(w.CurrentBar(), e.lzw, 0, w.AutoAdvance().Flag());
  w.MarkShown();
  if (t != 9999)
    e.transitions.StartScreenTransition(t, 1);
}

}  // namespace

void MainExecutive::CmdTempFullScreenText() {
  textWin.SwitchLayoutForNow(1);
}

void MainExecutive::CmdTempWindowText() {
  textWin.SwitchLayoutForNow(0);
}

void MainExecutive::CmdFullScreenTextOn() {
  SwitchTextLayout(*this, 1);
}

void MainExecutive::CmdFullScreenTextOff() {
  SwitchTextLayout(*this, 0);
}

void MainExecutive::CmdRestoreTextLayout() {
  textWin.RestoreRememberedLayout();
}

void MainExecutive::FlushMessagePage() {
  textWin.FlushPage();
}

void MainExecutive::DisableWaitIcon() {
  textWin.SetWaitIconSwitch(0);
}

void MainExecutive::EnableWaitIcon() {
  textWin.SetWaitIconSwitch(1);
}

void MainExecutive::CmdClickWait() {
  textWin.ClickWait();
}

}  // namespace quill
