// Opcode 31: the script waits a number of milliseconds; the tick counts the time down.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdWait() {
  ReadNumberArg("");
  waitRemainingMs = operands.numberArgs[0];
  waitActive = 1;
}

}  // namespace quill
