// The screen-effect commands: the flashes, the shake and the zoom pulse, the timed zoom and the
// stamps. The player's settings leave the effects out while skipping or always.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdFlash() {
  if (!transitions.EffectsOff())
    draw.StartFlash();
}

void MainExecutive::CmdShake() {
  if (!transitions.EffectsOff())
    draw.StartShake();
}

void MainExecutive::CmdColourFlash() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (!transitions.EffectsOff())
    draw.StartColourFlash(operands.numberArgs[0], operands.numberArgs[1],
                          static_cast<COLORREF>(operands.numberArgs[2]));
}

void MainExecutive::CmdZoomPulse() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (!transitions.EffectsOff())
    draw.StartZoomPulse(operands.numberArgs[0], operands.numberArgs[1], operands.numberArgs[2]);
}

void MainExecutive::CmdTimedEffect() {
  for (int i = 0; i < 5; ++i)
    cursor.ReadNumberArg("");
  const auto& a = operands.numberArgs;
  draw.SetZoomFocus(a[0], a[1], a[2], a[3]);
  // A fast-forward shows the change in one go when it ends.
  if (fastForward.Active())
    return;
  draw.StartTimedZoom(a[4]);
  transitions.RunScreenTransition(2000, 1);
}

void MainExecutive::CmdTileEffect() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (fastForward.Active())
    return;
  draw.PrepareStamps(lzw, operands.numberArgs[0], operands.numberArgs[1]);
  // Without a grid to stamp the change is shown at once.
  transitions.RunScreenTransition(2001, 1);
}

}  // namespace quill
