// The map commands of the script: open a map for a pick, enable one of its buttons, close it.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdOpenMap() {
  ReadNumberArg("");
  ReadVariableArg("");
  ReadNumberArg("");
  OpenMap(operands.numberArgs[0], operands.variableArgs[0], operands.numberArgs[1], false);
}

void MainExecutive::CmdOpenMap2() {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  OpenMap(operands.numberArgs[0], operands.numberArgs[1], operands.numberArgs[2], true);
}

void MainExecutive::OpenMap(std::int32_t m, std::int32_t variable, std::int32_t transition,
                            bool enabledOnly) {
  // A number past the map list is a broken script line, not a map.
  GGClickableMap* map = clickableMaps.Map(m);
  if (map == nullptr)
    ThrowOperandError("");
  if (enabledOnly)
    clickableMaps.LimitToEnabledButtons();
  clickableMaps.OpenMap(draw, lzw, *map, variable, transition,
                        {textWin.shown != 0, textWin.Transparency(), textWin.autoMode.Flag()});
  if (transition != ClickableMaps::kNoTransition)
    transitions.StartScreenTransition(transition, 1);
  mode = ModeChoice;
}

void MainExecutive::CmdEnableMapButton() {
  ReadNumberArg("");
  ReadNumberArg("");
  GGClickableMap* map = clickableMaps.Map(operands.numberArgs[0]);
  if (map == nullptr || !map->EnableButton(operands.numberArgs[1] - 1))
    ThrowOperandError("");
}

void MainExecutive::CmdCloseMap() {
  ReadNumberArg("");
  ReadNumberArg("");
  GGClickableMap* map = clickableMaps.Map(operands.numberArgs[0]);
  if (map == nullptr)
    ThrowOperandError("");
  const std::int32_t transition = operands.numberArgs[1];
  clickableMaps.CloseMap(draw, lzw, *map, transition);
  if (transition != ClickableMaps::kNoTransition)
    transitions.StartScreenTransition(transition, 0);
  map->ResetButtons();
}

}  // namespace quill
