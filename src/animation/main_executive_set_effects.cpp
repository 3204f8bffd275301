// The two small commands of the sets: a plain picture put on a layer without being drawn, and a
// set's state read into a variable.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdShowPicture() {
  for (int i = 0; i < 4; ++i)
    cursor.ReadNumberArg("");
  const auto& a = operands.numberArgs;
  // Put on its layer but not drawn: redraws pass over sprites that are not shown.
  draw.AddSprite(lzw, a[0], a[1], a[2], a[3], kNoOwner, 0, kStageSettled, -1);
}

void MainExecutive::CmdGetSetState() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  const std::int32_t s = operands.numberArgs[0];
  const std::int32_t variable = operands.numberArgs[1];
  if (s == -1)
    return;
  const AnimationSet* set = setCommands.ScriptSet(s);
  if (set == nullptr)
    cursor.ThrowOperandError("");
  SetVariable(variable, SetCommands::ScriptState(*set));
}

}  // namespace quill
