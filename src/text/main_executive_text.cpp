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

void MainExecutive::SwitchTextLayout(int fullScreen) {
  CTextWin& w = textWin;
  if (w.shown != 0) {
    // The old bar leaves with the coming transition, keeping its default button.
    HideMessageBar(9999);
  } else {
    w.InitWindow(lzw, draw.animationSets);
    for (int i = 0; i < 3; ++i)
      textStyleSetting[i] = w.textStyle[i];
  }
  if (textStyleSetting[0] != w.textStyle[0] || textStyleSetting[1] != w.textStyle[1] ||
      textStyleSetting[2] != w.textStyle[2])
    w.CreateFonts(w.fontSize);
  if (fullScreen == 1)
    w.SetFullScreenLayout();
  else
    w.SetWindowLayout();
  fullScreenTextLayout = fullScreen;
  const std::int32_t t = ReadValueArg("");  // read for every window kind
  draw.StageClickableMapShow(w.CurrentBar(), lzw, 0, w.autoMode);
  w.shown = 1;
  if (t != 9999)
    StartScreenTransition(t, 1);
}

void MainExecutive::CmdFullScreenTextOn() {
  SwitchTextLayout(1);
}

void MainExecutive::CmdFullScreenTextOff() {
  SwitchTextLayout(0);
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
