// The number-display commands (opcodes 140 to 142): a display at a position bound to a variable
// and a picture, shown by the renderer with the variable's value.
#include "script/main_executive.h"

namespace quill {
namespace {

void ShowNumber(MainExecutive& e, int kind) {
  e.cursor.ReadNumberArg("");
  e.cursor.ReadNumberArg("");
  e.cursor.ReadVariableArg("");
  e.cursor.ReadNumberArg("");
  NumberDisplay shown;
  shown.kind = kind;
  shown.x = e.cursor.Operands().numberArgs[0];
  shown.y = e.cursor.Operands().numberArgs[1];
  shown.variable = e.cursor.Operands().variableArgs[0];
  shown.pictureNumber = e.cursor.Operands().numberArgs[2];
  const std::int32_t value = shown.variable == -1 ? 0 : e.GetVariable(shown.variable);
  e.draw.ShowNumberDisplay(e.lzw, e.updateRects, shown, value);
}

}  // namespace

void MainExecutive::CmdShowNumber() {
  ShowNumber(*this, NumberDisplayList::kNumber);
}

void MainExecutive::CmdShowNumber2() {
  ShowNumber(*this, NumberDisplayList::kGaugeToRight);
}

void MainExecutive::CmdShowNumber3() {
  ShowNumber(*this, NumberDisplayList::kGaugeToLeft);
}

}  // namespace quill
