// The two transition commands: one shows what changed since the last transition, the other
// stages every sprite's change and shows it.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdApplyTransition() {
  if (draw.DisplayChanged() == 0)
    return;
  cursor.ReadNumberArg("");
  transitions.StartScreenTransition(operands.numberArgs[0], 1);
}

void MainExecutive::CmdTransition() {
  cursor.ReadNumberArg("");
  const std::int32_t t = operands.numberArgs[0];
  if (textWin.Shown()) {
    textWin.HideBar(draw, lzw, transitions, 9999);
    textWin.MarkHidden();
  }
  if (draw.MarkAllSpritesStaged() == 1 && t != 9999) {
    draw.StageScreenChange();
    transitions.StartScreenTransition(t, 1);
  }
  setCommands.Playing().StopAll();
}

}  // namespace quill
