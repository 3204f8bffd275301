// Where the script step meets the message window and the choice windows.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::OfferLineToMessageWindow() {
  if (textWin.OutputText(draw, decodeLine, frameMs) == 0) {
    operands.endOfLine = 1;
    QueueDirtyRect(textWin.changedRect);
    return;
  }
  // The line does not fit on the page: it begins on the next one after a click.
  if (textWin.FitCheckFired())
    textWin.BeginClickWait();
  if (textWin.page.dirty != 0) {
    QueueDirtyRect(textWin.changedRect);
    textWin.page.dirty = 0;
  }
  if (textWin.autoMode != 0 && !sound.VoiceAwaited() && inputWaitActive == 0)
    textWin.autoAccumulator += frameMs;
}

bool MainExecutive::MessageWaitsForClick() {
  return textWin.page.clickWait == 1;
}

void MainExecutive::SetMessageSkipFlag(int skip) {
  textWin.skip = skip;
}

int MainExecutive::SkipMessageLine() {
  return textWin.SkipText(TextLineView::Of(decodeLine), frameMs);
}

int MainExecutive::MessageTextPosition() {
  return textWin.page.readPosition;
}

void MainExecutive::SetMessageTextPosition(int position) {
  textWin.page.readPosition = position;
}

}  // namespace quill
