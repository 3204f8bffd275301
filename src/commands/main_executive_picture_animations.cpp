// Picture-sequence animations on the engine's side: the commands that register and release
// them (opcodes 20 and 27), the click-wait icon, and the redraws that put the message window
// back over a changed picture.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::RedrawPictureAndWindow(const CPicture& picture, int withWindow) {
  const Rect before = picture.rect.AsRect();
  draw.RedrawPictureArea(picture);
  if (withWindow == 1)
    RedrawMessageWindow();
  QueueDirtyRect(before);
}

int MainExecutive::RemovePictureAtAndRedraw(const CPicture& picture, int withWindow) {
  const int layer = draw.RemovePictureAt(picture);
  RedrawPictureAndWindow(picture, withWindow);
  return layer;
}

void MainExecutive::DrawWaitIcon() {
  if (textWin.WaitIconSteps())
    draw.StepPictureAnimation(lzw, *textWin.clickWaitIcon, draw.layerCount - 1, frameMs,
                              updateRects);
}

void MainExecutive::StopWaitIcon() {
  if (textWin.WaitIconShown())
    draw.StopPictureAnimation(lzw, *textWin.clickWaitIcon, updateRects);
}

void MainExecutive::CmdShowPictureAnimation() {
  for (int i = 0; i < 4; ++i)
    ReadNumberArg("");
  const auto& a = operands.numberArgs;
  if (draw.ShowPictureAnimation(lzw, a[0], a[1], a[2], a[3]))
    pictureAnimationsActive = 1;
}

void MainExecutive::CmdRemovePictureAnimation() {
  ReadNumberArg("");
  draw.RemovePictureAnimation(lzw, operands.numberArgs[0], updateRects);
}

}  // namespace quill
