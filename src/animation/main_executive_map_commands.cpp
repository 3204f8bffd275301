// The map commands of the script: open a map for a pick, enable one of its buttons, close it.
#include "script/main_executive.h"
#include "text/map_window.h"

namespace quill {

void MainExecutive::CmdOpenMap() {
  cursor.ReadNumberArg("");
  cursor.ReadVariableArg("");
  cursor.ReadNumberArg("");
  // A number past the map list is a broken script line, not a map.
  if (!clickableMaps.OpenMap(draw, lzw, transitions, operands.numberArgs[0],
                             operands.variableArgs[0], operands.numberArgs[1], false,
                             MapWindowOf(textWin)))
    cursor.ThrowOperandError("");
  mode = ModeChoice;
}

void MainExecutive::CmdOpenMap2() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (!clickableMaps.OpenMap(draw, lzw, transitions, operands.numberArgs[0], operands.numberArgs[1],
                             operands.numberArgs[2], true, MapWindowOf(textWin)))
    cursor.ThrowOperandError("");
  mode = ModeChoice;
}

void MainExecutive::CmdEnableMapButton() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (!clickableMaps.EnableMapButton(operands.numberArgs[0], operands.numberArgs[1] - 1))
    cursor.ThrowOperandError("");
}

void MainExecutive::CmdCloseMap() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  if (!clickableMaps.CloseMap(draw, lzw, transitions, operands.numberArgs[0],
                              operands.numberArgs[1]))
    cursor.ThrowOperandError("");
}

}  // namespace quill
