// Control flow commands: calls and returns, jumps to lines, conditionals and the one-shot click
// target; the cursor (script_cursor.h) holds their rules.
#include <string>

#include "script/condition_expression.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdGotoLine() {
  cursor.ReadNumberArg("");
  cursor.JumpToLine(operands.numberArgs[0]);
}

void MainExecutive::CmdCallScript() {
  SaveGlobalData();
  cursor.ReadNumberArg("");
  const std::int32_t script = operands.numberArgs[0];
  // A call to a script that does not exist is not taken: the caller goes on with its own locals.
  if (!cursor.EnterScript(script, cursor.LineIndex(), true))
    return;
  if (fastForward.SkipToUnread() == 0 && textWin.LineCount() != 0)
    textWin.BeginClickWait();
}

void MainExecutive::CmdGotoScriptLine() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  cursor.GoToScriptLine(operands.numberArgs[0], operands.numberArgs[1]);
}

void MainExecutive::CmdIfCompare() {
  operands.comparisonArgs.clear();
  const int aIsVariable = cursor.ReadNumberOrVariableArg("");
  cursor.ReadComparisonArg("err");
  const int bIsVariable = cursor.ReadNumberOrVariableArg("");
  cursor.ReadNumberArg("");
  std::size_t nextNumber = 0;
  std::size_t nextVariable = 0;
  auto value = [&](int isVariable) {
    return isVariable != 0 ? GetVariable(operands.variableArgs[nextVariable++])
                           : operands.numberArgs[nextNumber++];
  };
  const std::int32_t a = value(aIsVariable);
  const std::int32_t b = value(bIsVariable);
  const std::int32_t label = operands.numberArgs[nextNumber];
  cursor.BeginIf(ScriptOperands::Holds(a, operands.comparisonArgs.back(), b), label);
}

void MainExecutive::CmdElse() {
  cursor.ReadNumberArg("");
  cursor.TakeElse(operands.numberArgs[0]);
}

void MainExecutive::CmdReturn() {
  CmdClearMessage();
  cursor.ReturnFromCall();
}

void MainExecutive::CmdIfExpr() {
  cursor.ReadStringArg("");
  cursor.ReadNumberArg("");
  const std::int32_t label = operands.numberArgs[0];
  std::string text = ScriptOperands::ClearText(operands.stringArgs[0]);
  if (!text.empty())
    text += '{';
  ExprTokenList list;
  LexExpression(list, text);
  for (ExprToken& token : list.tokens) {
    if (token.id != kExprVariable)
      continue;
    // "V" and the variable number in octal; the digits end at the first that is not octal.
    std::uint32_t number = 0;
    for (std::size_t i = 1; i < token.text.size() && token.text[i] >= '0' && token.text[i] <= '7';
         ++i)
      number = number * 8u + static_cast<std::uint32_t>(token.text[i] - '0');
    token.id = kExprNumber;
    token.value = GetVariable(static_cast<std::int32_t>(number));
  }
  const std::int32_t result = EvaluateCondition(list);
  cursor.BeginIf(result != 0, label);
}

void MainExecutive::CmdClickJump() {
  cursor.ReadNumberArg("");
  inputJumps.SetClickTarget(operands.numberArgs[0]);
}

void MainExecutive::CmdClickJumpClear() {
  inputJumps.ClearClickTarget();
}

}  // namespace quill
