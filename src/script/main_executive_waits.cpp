// Opcode 31: the script waits a number of milliseconds; the tick counts the time down. Opcodes 50
// and 100: the script waits for an input, and the input (or a time-out) picks the line it goes on
// at.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdWait() {
  ReadNumberArg("");
  waitRemainingMs = operands.numberArgs[0];
  waitActive = 1;
}

void MainExecutive::CmdWaitInput() {
  for (int i = 0; i < 4; ++i)
    ReadNumberArg("");
  inputJumpLeftLine = operands.numberArgs[0];
  inputJumpRightLine = operands.numberArgs[1];
  inputJumpWheelDownLine = operands.numberArgs[2];
  inputJumpWheelUpLine = operands.numberArgs[3];
  inputWaitActive = 1;
  BeginInputWait();
}

void MainExecutive::CmdWaitInputTimed() {
  for (int i = 0; i < 3; ++i)
    ReadNumberArg("");
  inputJumpLeftLine = operands.numberArgs[0];
  inputJumpRightLine = operands.numberArgs[1];
  inputWaitActive = 1;
  timedJumpTimeout = operands.numberArgs[2];
  timedJumpElapsed = 0;
  BeginInputWait();
}

void MainExecutive::BeginInputWait() {
  // While skipping the icon is not running; a click wait the input wait interrupts is
  // remembered for the return from a menu script.
  if (fastForward.SkipMode() == 0 && textWin.skip == 0)
    StopWaitIcon();
  textWin.EndClickWait();
}

}  // namespace quill
