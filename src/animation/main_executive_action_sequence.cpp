// Action sequences on the engine's side: opcode 79 hands the loop over to the sequence, and each
// pass of the tick in ModeSequence draws it until its end gives the loop back.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdActionSequence() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  setCommands.StartSequence(operands.numberArgs[0], operands.numberArgs[1]);
  mode = ModeSequence;
}

}  // namespace quill
