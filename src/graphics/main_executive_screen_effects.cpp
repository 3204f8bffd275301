// The screen-effect commands: the flashes, the shake and the zoom pulse, the timed zoom and the
// stamps; and the tick's step of a running effect.
#include "script/main_executive.h"

namespace quill {
namespace {

// The player's settings leave the effects out while skipping or always.
bool EffectsOff(const MainExecutive& e) {
  return (e.fastForward.SkipMode() != 0 && e.noTransitionsWhileSkipping != 0) ||
         e.noTransitions != 0;
}

}  // namespace

void MainExecutive::TickScreenEffect() {
  if (fastForward.Active())
    draw.StopScreenEffect();
  else if (draw.StepScreenEffect(platform_.clock.TickCount()) == 1)
    AddDirtyRect(0, 0, draw.screenWidth, draw.screenHeight);
}

void MainExecutive::CmdFlash() {
  if (!EffectsOff(*this))
    draw.StartFlash();
}

void MainExecutive::CmdShake() {
  if (!EffectsOff(*this))
    draw.StartShake();
}

void MainExecutive::CmdColourFlash() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  if (!EffectsOff(*this))
    draw.StartColourFlash(operands.numberArgs[0], operands.numberArgs[1],
                          static_cast<COLORREF>(operands.numberArgs[2]));
}

void MainExecutive::CmdZoomPulse() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  if (!EffectsOff(*this))
    draw.StartZoomPulse(operands.numberArgs[0], operands.numberArgs[1], operands.numberArgs[2]);
}

void MainExecutive::CmdTimedEffect() {
  for (int i = 0; i < 5; ++i)
    ReadNumberArg("");
  const auto& a = operands.numberArgs;
  draw.SetZoomFocus(a[0], a[1], a[2], a[3]);
  // A fast-forward shows the change in one go when it ends.
  if (fastForward.Active())
    return;
  draw.StartTimedZoom(a[4]);
  RunScreenTransition(2000, 1);
}

void MainExecutive::CmdTileEffect() {
  ReadNumberArg("");
  ReadNumberArg("");
  if (fastForward.Active())
    return;
  draw.PrepareStamps(lzw, operands.numberArgs[0], operands.numberArgs[1]);
  // Without a grid to stamp the change is shown at once.
  RunScreenTransition(2001, 1);
}

}  // namespace quill
