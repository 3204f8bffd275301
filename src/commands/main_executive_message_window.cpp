// Showing, hiding and clearing the message window (opcodes 13, 29, 68, 69, 24, 61 and 70). A kind-2
// window is its button bar: shown at once on a refresh, staged by the commands and brought on or
// off by the transition they name.
//
// A window without a bar is drawn again by redrawing the pictures under it, so that a new page
// starts on the window's graphics rather than over the old page's text.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {
namespace {

// A bar leaves with the transition its operand names (a fast-forward only marks it hidden); a
// kind-0 window's picture goes at once.
void HideMessageWindow(MainExecutive& e) {
  CTextWin& w = e.textWin;
  if (!e.fastForward.Active() && w.IsButtonBar()) {
    e.FlushMessagePage();
    w.HideBar(e.draw, e.lzw, e.transitions, e.cursor.ReadValueArg(""));
  }
  if (w.WindowKind() == 0)
    w.TakeWindowPictureOff(e.draw, e.updateRects);
  w.MarkHidden();
}

// A bar comes on with the transition its operand names; another window is staged for the
// transition the command starts later.
void ShowMessageWindow(MainExecutive& e) {
  CTextWin& w = e.textWin;
  const std::int32_t t = w.IsButtonBar() ? e.cursor.ReadValueArg("") : 9999;
  w.ShowWithTransition(e.draw, e.lzw, e.updateRects, e.transitions,
                       e.playerSettings.TextStyleSetting(), t);
}

}  // namespace

void MainExecutive::CmdMsgWindowShow() {
  textScreen.InitWindow();
  textWin.MarkShown();
  if (fastForward.Active())
    return;
  ShowMessageWindow(*this);
}

void MainExecutive::CmdMsgWindowHide() {
  if (!textWin.Shown())
    return;
  textWin.MarkHidden();
  HideMessageWindow(*this);
}

void MainExecutive::CmdMsgWindowShowAuto() {
  draw.SetLayerFilter(0);
  CTextWin& w = textWin;
  w.AutoAdvance().MarkKept();
  // The bar is drawn with the auto state kept before the menu.
  const int autoMode = w.AutoAdvance().Flag();
  w.AutoAdvance().TakeKeptState();
  ShowMessageWindow(*this);
  w.AutoAdvance().SetFlag(autoMode);
  if (draw.DisplayChanged() != 0) {
    textWin.StopWaitIcon(draw, lzw, updateRects);
    // The snapshots are taken now; a later command runs the transition over them.
    if (!fastForward.Active())
      transitions.BeginScreenTransition(0);
  }
}

void MainExecutive::CmdLayerFilterOnHide() {
  draw.SetLayerFilter(1);
  CmdMsgWindowHide();
}

void MainExecutive::CmdClearMessage() {
  pageFlow.ClearPage();
}

void MainExecutive::CmdClearMessageAll() {
  textWin.ClearPageWithoutTrace();
  // A hidden window (a bar) is not brought back by clearing its page.
  if (textWin.Shown() && !fastForward.Active())
    textScreen.Show();
}

void MainExecutive::CmdPageWait() {
  if (fastForward.SkipToUnread() != 0) {
    if (fastForward.SkipToUnread() == 1 && readMarks.NextLineRead() == 0 &&
        menuScripts.Snapshot() == 0)
      pageFlow.EndFastForward();
    else
      CmdClearMessage();
    return;
  }
  textWin.BeginClickWait();
}

}  // namespace quill

namespace quill {

void MainExecutive::CmdRedrawTextWindow() {
  textScreen.RedrawPage();
}

}  // namespace quill
