// The executive's message-window opcodes that only drive the window: the layout switches and
// their restore (82 to 84), ending the page (30), the click-wait icon switch (51, 52) and the
// click wait (87). None reads an operand.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdTempFullScreenText() {
  textWin.page.rememberedLayout = textWin.page.layout;
  textWin.SetFullScreenLayout();
  fullScreenTextLayout = 1;
}

void MainExecutive::CmdTempWindowText() {
  textWin.page.rememberedLayout = textWin.page.layout;
  textWin.SetWindowLayout();
  fullScreenTextLayout = 0;
}

void MainExecutive::CmdRestoreTextLayout() {
  if (textWin.page.rememberedLayout == -1)
    return;
  textWin.page.layout = textWin.page.rememberedLayout;
  if (textWin.page.layout == 0) {
    textWin.SetWindowLayout();
    fullScreenTextLayout = 0;
  } else if (textWin.page.layout == 1) {
    textWin.SetFullScreenLayout();
    fullScreenTextLayout = 1;
  }
  textWin.page.rememberedLayout = -1;
}

void MainExecutive::FlushMessagePage() {
  if (textWin.page.pageShown == 0)
    return;
  textWin.NewPage();
  textWin.page.pageShown = 0;
  textWin.EndPage();
}

void MainExecutive::DisableWaitIcon() {
  textWin.page.waitIconSwitch = 0;
}

void MainExecutive::EnableWaitIcon() {
  textWin.page.waitIconSwitch = 1;
}

void MainExecutive::CmdClickWait() {
  if (textWin.page.lineCount == 0)
    return;
  textWin.page.clickWait = 1;
  textWin.textSpeed = textWin.savedTextSpeed;
}

}  // namespace quill
