// The screen-effect commands: the flashes, the shake and the zoom pulse, the timed zoom and the
// stamps; and the tick's step of a running effect.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

bool MainExecutive::ScreenEffectsOff() const {
  return (skipMode != 0 && noTransitionsWhileSkipping != 0) || noTransitions != 0;
}

void MainExecutive::TickScreenEffect() {
  if (skipToChoice != 0 || skipToUnread != 0) {
    draw.StopScreenEffect();
    return;
  }
  if (draw.StepScreenEffect(platform_.clock.TickCount()) == 1)
    AddDirtyRect(0, 0, draw.screenWidth, draw.screenHeight);
}

void MainExecutive::CmdFlash() {
  if (!ScreenEffectsOff())
    draw.StartFlash();
}

void MainExecutive::CmdShake() {
  if (!ScreenEffectsOff())
    draw.StartShake();
}

void MainExecutive::CmdColourFlash() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  if (!ScreenEffectsOff())
    draw.StartColourFlash(operands.numberArgs[0], operands.numberArgs[1],
                          static_cast<COLORREF>(operands.numberArgs[2]));
}

void MainExecutive::CmdZoomPulse() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  if (!ScreenEffectsOff())
    draw.StartZoomPulse(operands.numberArgs[0], operands.numberArgs[1], operands.numberArgs[2]);
}

void MainExecutive::CmdTimedEffect() {
  for (int i = 0; i < 5; ++i)
    ReadNumberArg("");
  const auto& a = operands.numberArgs;
  const int w = draw.screenWidth;
  const int h = draw.screenHeight;
  // A focus off the screen is taken at its edge.
  draw.zoomFocusIn = {w - std::clamp(a[0], 0, w), std::clamp(a[1], 0, h)};
  draw.zoomFocusOut = {w - std::clamp(a[2], 0, w), std::clamp(a[3], 0, h)};
  // A fast-forward shows the change in one go when it ends.
  if (skipToChoice != 0 || skipToUnread != 0)
    return;
  // A magnification of none or less would scale by infinity: it stays at 1.
  const double magnification = a[4] > 0 ? a[4] / 1000.0 : 1.0;
  draw.zoomMinScale = 1.0 / magnification;
  draw.zoomScaleStep = (1.0 - draw.zoomMinScale) / 30;
  draw.zoomScale = 1.0;
  draw.zoomRunning = 1;
  RunScreenTransition(2000, 1);
}

void MainExecutive::CmdTileEffect() {
  ReadNumberArg("");
  ReadNumberArg("");
  const std::int32_t number = operands.numberArgs[0];
  const std::int32_t overlap = operands.numberArgs[1];
  if (skipToChoice != 0 || skipToUnread != 0)
    return;
  lzw.LoadPicture(number, 0, 0);
  const PicturePtr tile = lzw.GetCachedPicture(number);
  draw.stampRunning = 0;
  draw.stampPicture.reset();
  draw.stampPictureNumber = -1;
  if (tile && CDraw::LayOutStamps(draw.screenWidth, draw.screenHeight, tile->width, tile->height,
                                  overlap, draw.stampPositions, draw.stampGroups)) {
    // The stamps move a copy of their own: the cached tile may be shown elsewhere.
    draw.stampPicture = std::make_shared<CPicture>(*tile);
    draw.stampPictureNumber = number;
    draw.stampRunning = 1;
  }
  // Without a grid to stamp the change is shown at once.
  RunScreenTransition(2001, 1);
}

}  // namespace quill
