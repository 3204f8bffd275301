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
  if (!e.fastForward.Active() && w.windowKind == 2) {
    e.FlushMessagePage();
    e.HideMessageBar(e.ReadValueArg(""));
  }
  if (w.windowKind == 0)
    w.TakeWindowPictureOff(e.draw, e.updateRects);
  w.shown = 0;
}

}  // namespace

void MainExecutive::ShowMessageWindow(int withTransition) {
  if (textWin.windowKind == 2) {
    GGClickableMap& bar = textWin.CurrentBar();
    if (withTransition == 1) {
      const std::int32_t t = ReadValueArg("");
      draw.StageClickableMapShow(bar, lzw, 0, textWin.autoMode.Flag());
      if (t != 9999)
        transitions.StartScreenTransition(t, 1);
    } else {
      // The bar's pictures need not cover the text: the old page goes with the area under it.
      const Rect text = textWin.TextAreaWithReach();
      draw.RedrawRect(text);
      updateRects.Push(text);
      draw.SetHoverButton(bar, lzw, -1, 0, 0, textWin.autoMode.Flag());
      draw.ShowClickableMap(bar, lzw, 0, textWin.autoMode.Flag());
      updateRects.Push(bar.mapRect.AsRect());
    }
    textWin.shown = 1;
  } else {
    if (textWin.windowKind == 0)
      textWin.PutWindowPicture(draw, updateRects, withTransition == 1);
    if (withTransition == 0) {
      const Rect area = platform::UnionRect(textWin.windowRect, textWin.TextAreaWithReach());
      if (!area.IsEmpty()) {
        draw.RedrawRect(area);
        updateRects.Push(area);
      }
    }
  }
  textWin.ApplyTextStyle(playerSettings.TextStyleSetting());
}

void MainExecutive::HideMessageBar(int transition) {
  GGClickableMap& bar = textWin.CurrentBar();
  // The hide forgets the default button; the bar keeps it for its next showing.
  const int defaultButton = bar.defaultButton;
  draw.StageClickableMapHide(bar, lzw, transition);
  if (transition != 9999)
    transitions.StartScreenTransition(transition, 0);
  bar.defaultButton = defaultButton;
}

void MainExecutive::CmdMsgWindowShow() {
  textWin.InitWindow(lzw, draw.animationSets);
  playerSettings.SetTextStyleSetting(textWin.textStyle);
  textWin.shown = 1;
  if (fastForward.Active())
    return;
  ShowMessageWindow(1);
}

void MainExecutive::CmdMsgWindowHide() {
  if (textWin.shown != 1)
    return;
  textWin.shown = 0;
  HideMessageWindow(*this);
}

void MainExecutive::CmdMsgWindowShowAuto() {
  draw.SetLayerFilter(0);
  CTextWin& w = textWin;
  w.autoMode.MarkKept();
  // The bar is drawn with the auto state kept before the menu.
  const int autoMode = w.autoMode.Flag();
  w.autoMode.TakeKeptState();
  ShowMessageWindow(1);
  w.autoMode.SetFlag(autoMode);
  if (draw.displayChanged != 0) {
    textWin.StopWaitIcon(draw, lzw, updateRects);
    // The snapshots are taken now; a later command runs the transition over them.
    if (!fastForward.Active())
      transitions.BeginScreenTransition(0);
  }
}

void MainExecutive::CmdLayerFilterOnHide() {
  draw.hiddenLayerFilter = 1;
  CmdMsgWindowHide();
}

void MainExecutive::CmdClearMessage() {
  textWin.NewPage();
  textWin.EndPage();
  // A voice left for the page goes with it.
  sound.DropDeferredVoice();
  if (textWin.shown == 1 && !fastForward.Active())
    ShowMessageWindow(0);
}

void MainExecutive::CmdClearMessageAll() {
  textWin.ClearPageWithoutTrace();
  // A hidden window (a bar) is not brought back by clearing its page.
  if (textWin.shown == 1 && !fastForward.Active())
    ShowMessageWindow(0);
}

void MainExecutive::CmdPageWait() {
  if (fastForward.SkipToUnread() != 0) {
    if (fastForward.SkipToUnread() == 1 && readMarks.NextLineRead() == 0 && menuSnapshot == 0)
      EndFastForward();
    else
      CmdClearMessage();
    return;
  }
  textWin.BeginClickWait();
}

}  // namespace quill

namespace quill {

void MainExecutive::RedrawTextWindow() {
  CTextWin& w = textWin;
  w.MakePendingFonts();
  if (!w.PageRedrawWanted())
    return;
  // The page is drawn on the window graphics again, never over the text on the screen: glyphs
  // blend with what lies under them, and another page (the backlog's) must not show through.
  // A bar the script has hidden is not brought back: only the area under its text is redrawn.
  if (w.shown != 0) {
    ShowMessageWindow(0);
  } else {
    const Rect text = w.TextAreaWithReach();
    draw.RedrawRect(text);
    updateRects.Push(text);
  }
  if (w.windowKind == 2 && w.PageText().empty())
    return;
  w.Redraw(draw);
  updateRects.Push(w.changedRect);
}

void MainExecutive::CmdRedrawTextWindow() {
  RedrawTextWindow();
}

}  // namespace quill
