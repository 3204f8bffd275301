// Control flow: call frames and returns, jumps to lines, conditionals with their forward label
// scans, input jumps and the one-shot click target.
#include <string>

#include "platform/messages.h"
#include "script/condition_expression.h"
#include "script/main_executive.h"

namespace quill {
namespace {

constexpr std::int32_t kElse = 9;
constexpr std::int32_t kEndIf = 10;

std::int32_t Incremented(std::int32_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u);
}

// The opcode and first operand of a command line that begins 'M' '#' at its read position.
bool LabelLine(const ScriptLine& line, std::int32_t& opcode, std::int32_t& label) {
  ScriptLine copy = line;
  ScriptOperands decoder;
  if (copy.At(copy.readPosition) != 'M' || copy.At(copy.readPosition + 1) != '#')
    return false;
  copy.readPosition += 2;
  return decoder.DecodeNumber(copy, opcode) && decoder.DecodeNumber(copy, label);
}

}  // namespace

bool MainExecutive::EnterScript(std::int32_t script, std::int32_t returnLine, bool counted) {
  // The frame holds the caller as it is now; it is pushed only once the script has loaded, so a
  // script that cannot be loaded leaves neither a frame nor a changed count or locals.
  CallFrame frame;
  frame.Set(variables.LocalBank(), variables.LocalCount(), scriptNumber, returnLine,
            textWin.TextPosition(), ifDepth);
  if (!LoadScriptNumber(script))
    return false;
  if (counted) {
    callCounter = Incremented(callCounter);
    variables.ClearLocals();
  }
  callStack.push_back(std::move(frame));
  return true;
}

void MainExecutive::ReturnFromCall() {
  if (callStack.empty()) {
    LoadScriptNumber(0);
    return;
  }
  callCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(callCounter) - 1u);
  CallFrame frame = PopCallFrame();
  variables.RestoreLocals(std::move(frame.locals), frame.localCount);
}

CallFrame MainExecutive::PopCallFrame() {
  CallFrame frame = std::move(callStack.back());
  callStack.pop_back();
  ifDepth = 0;
  LoadScriptNumber(frame.script);
  ScriptLines().SeekLine(frame.line);
  fetchLine = ScriptLines().CurrentLine();
  textWin.SetTextPosition(frame.textPosition);
  ifDepth = frame.ifDepth;
  return frame;
}

void MainExecutive::JumpToLine(std::int32_t n) {
  ScriptLineStore& store = ScriptLines();
  ScriptLine end;
  end.SetText(kFileEndText);
  store.Rewind(end);
  store.SeekLine(n);
  fetchLine = store.CurrentLine();
  // The next fetch takes the target and moves past it, so a line that was already fetched and
  // held (a jump taken by input during a click wait) is dropped and the target runs once.
  operands.endOfLine = 1;
}

void MainExecutive::CmdGotoLine() {
  ReadNumberArg("");
  JumpToLine(operands.numberArgs[0]);
}

void MainExecutive::CmdCallScript() {
  SaveGlobalData();
  ReadNumberArg("");
  const std::int32_t script = operands.numberArgs[0];
  // A call to a script that does not exist is not taken: the caller goes on with its own locals.
  if (!EnterScript(script, ScriptLines().lineIndex, true))
    return;
  if (fastForward.SkipToUnread() == 0 && textWin.LineCount() != 0)
    textWin.BeginClickWait();
}

void MainExecutive::CmdGotoScriptLine() {
  ReadNumberArg("");
  ReadNumberArg("");
  LoadScriptNumber(operands.numberArgs[0]);
  ScriptLines().SeekLine(operands.numberArgs[1]);
  fetchLine = ScriptLines().CurrentLine();
}

void MainExecutive::ScanToLabel(std::int32_t label, bool elseToo, bool stopAfter) {
  ScriptLineStore& store = ScriptLines();
  while (store.lineIndex < store.LineCount()) {
    std::int32_t opcode = 0;
    std::int32_t lineLabel = 0;
    if (LabelLine(store.Current(), opcode, lineLabel) &&
        (opcode == kEndIf || (elseToo && opcode == kElse)) && lineLabel == label) {
      if (stopAfter)
        store.NextLine();
      return;
    }
    store.NextLine();
  }
}

void MainExecutive::CmdIfCompare() {
  operands.comparisonArgs.clear();
  const int aIsVariable = ReadNumberOrVariableArg("");
  if (!operands.PushComparison(decodeLine))
    throw ScriptException::Format("err file %d, line %d", scriptNumber, ScriptLines().lineIndex);
  const int bIsVariable = ReadNumberOrVariableArg("");
  ReadNumberArg("");
  std::size_t nextNumber = 0;
  std::size_t nextVariable = 0;
  auto value = [&](int isVariable) {
    return isVariable != 0 ? GetVariable(operands.variableArgs[nextVariable++])
                           : operands.numberArgs[nextNumber++];
  };
  const std::int32_t a = value(aIsVariable);
  const std::int32_t b = value(bIsVariable);
  const std::int32_t label = operands.numberArgs[nextNumber];
  bool holds = false;
  switch (operands.comparisonArgs.back()) {
    case '!':
      holds = a != b;
      break;
    case '<':
      holds = a < b;
      break;
    case '=':
      holds = a == b;
      break;
    case '>':
      holds = a > b;
      break;
    case '[':
      holds = a <= b;
      break;
    default:  // ']'
      holds = a >= b;
      break;
  }
  ifDepth = Incremented(ifDepth);
  if (!holds)
    ScanToLabel(label, true, true);
}

void MainExecutive::CmdElse() {
  ReadNumberArg("");
  if (ifDepth == 0)
    throw ScriptException::Format("err file %d, line %d", scriptNumber, ScriptLines().lineIndex);
  ScanToLabel(operands.numberArgs[0], false, false);
}

void MainExecutive::CmdReturn() {
  CmdClearMessage();
  ReturnFromCall();
}

void MainExecutive::CmdIfExpr() {
  ReadStringArg("");
  ReadNumberArg("");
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
  ifDepth = Incremented(ifDepth);
  if (result == 0)
    ScanToLabel(label, true, true);
}

void MainExecutive::JumpOnInput(std::uint32_t message, int wheelDelta) {
  const std::int32_t target = inputJumps.TakeInput(message, wheelDelta);
  JumpToLine(target);
}

void MainExecutive::StepTimedJump(int elapsedMs) {
  const std::optional<std::int32_t> target = inputJumps.StepTimeout(elapsedMs);
  if (!target)
    return;
  JumpToLine(*target);
}

void MainExecutive::CmdClickJump() {
  ReadNumberArg("");
  inputJumps.SetClickTarget(operands.numberArgs[0]);
}

void MainExecutive::CmdClickJumpClear() {
  inputJumps.ClearClickTarget();
}

}  // namespace quill
