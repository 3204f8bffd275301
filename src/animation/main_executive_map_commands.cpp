// The map commands of the script: open a map for a pick, enable one of its buttons, close it.
#include "script/main_executive.h"

namespace quill {

GGClickableMap& MainExecutive::MapOperand(std::int32_t m) {
  // A number past the map list is a broken script line, not a map.
  if (m < 0 || static_cast<std::size_t>(m) >= clickableMaps.size() || !clickableMaps[m])
    ThrowOperandError("");
  return *clickableMaps[static_cast<std::size_t>(m)];
}

void MainExecutive::OpenMap(GGClickableMap& map, std::int32_t variable, std::int32_t transition) {
  activeMap = &map;
  map.resultVariable = variable;
  map.transitionCode = transition;
  if (map.indexBitmapNumber != -1)
    lzw.LoadIndexMap(map);
  mapOpen = 1;
  if (textWin.shown != 0)
    map.transparency = textWin.transparency;
  draw.StageClickableMapShow(map, lzw, mapEnabledOnly, textWin.autoMode.Flag());
  if (transition != 9999)
    transitions.StartScreenTransition(transition, 1);
  mode = ModeChoice;
}

void MainExecutive::CmdOpenMap() {
  ReadNumberArg("");
  ReadVariableArg("");
  ReadNumberArg("");
  GGClickableMap& map = MapOperand(operands.numberArgs[0]);
  OpenMap(map, operands.variableArgs[0], operands.numberArgs[1]);
}

void MainExecutive::CmdOpenMap2() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  GGClickableMap& map = MapOperand(operands.numberArgs[0]);
  mapEnabledOnly = 1;
  OpenMap(map, operands.numberArgs[1], operands.numberArgs[2]);
}

void MainExecutive::CmdEnableMapButton() {
  ReadNumberArg("");
  ReadNumberArg("");
  GGClickableMap& map = MapOperand(operands.numberArgs[0]);
  const std::int32_t b = operands.numberArgs[1] - 1;
  if (b < 0 || static_cast<std::size_t>(b) >= map.buttons.size())
    ThrowOperandError("");
  map.buttons[static_cast<std::size_t>(b)]->enabledFlag = 1;
}

void MainExecutive::CmdCloseMap() {
  ReadNumberArg("");
  ReadNumberArg("");
  GGClickableMap& map = MapOperand(operands.numberArgs[0]);
  activeMap = &map;
  map.transitionCode = operands.numberArgs[1];
  draw.StageClickableMapHide(map, lzw, operands.numberArgs[1]);
  if (operands.numberArgs[1] != 9999)
    transitions.StartScreenTransition(operands.numberArgs[1], 0);
  map.ResetButtons();
}

}  // namespace quill
