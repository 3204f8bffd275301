// Opcode 31: the script waits a number of milliseconds; the tick counts the time down. Opcodes 50
// and 100: the script waits for an input, and the input (or a time-out) picks the line it goes on
// at.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdWait() {
  cursor.ReadNumberArg("");
  wait.Start(operands.numberArgs[0]);
}

void MainExecutive::CmdWaitInput() {
  for (int i = 0; i < 4; ++i)
    cursor.ReadNumberArg("");
  const std::vector<std::int32_t>& n = operands.numberArgs;
  inputJumps.Arm(n[0], n[1], n[2], n[3]);
  BeginInputWait();
}

void MainExecutive::CmdWaitInputTimed() {
  for (int i = 0; i < 3; ++i)
    cursor.ReadNumberArg("");
  const std::vector<std::int32_t>& n = operands.numberArgs;
  inputJumps.ArmTimed(n[0], n[1], n[2]);
  BeginInputWait();
}

void MainExecutive::BeginInputWait() {
  // While skipping the icon is not running. The click wait ends for good: only a menu that
  // interrupts one gives it back.
  if (fastForward.SkipMode() == 0 && !textWin.Skipping())
    textWin.StopWaitIcon(draw, lzw, updateRects);
  textWin.EndClickWait();
}

}  // namespace quill
