// The interpreter's inner cycle: fetching a line, preparing it (number references, read marks,
// the skip decision), stepping it and dispatching commands to their handlers.
#include <cstdio>
#include <string>

#include "script/command_words.h"
#include "script/main_executive.h"
#include "script/number_references.h"
#include "script/opcode_table.h"

namespace quill {
namespace {

// Opcodes inside the table's range that have no command.
bool IsUnusedOpcode(std::int32_t opcode) {
  return opcode == 38 || opcode == 78 || opcode == 88 || opcode == 89;
}

constexpr std::int32_t kEndIf = 10;
constexpr std::int32_t kGotoScript = 0;

}  // namespace

ScriptLineStore& MainExecutive::ScriptLines() {
  return lzw.scriptLines;
}

bool MainExecutive::LoadScriptNumber(std::int32_t n) {
  // A missing or damaged entry is not taken: the running script stays.
  if (lzw.LoadScript(n) == 0)
    return false;
  operands.endOfLine = 1;
  previousScript = scriptNumber;
  scriptNumber = n;
  textWin.SetTextPosition(0);
  return true;
}

void MainExecutive::FetchLine() {
  ScriptLineStore& store = ScriptLines();
  fetchLine = store.CurrentLine();
  // A frame may return to the end of its own script; each return pops one, so this ends.
  while (fetchLine.IsEndLine() && !callStack.empty())
    ReturnFromCall();
  if (fetchLine.IsEndLine()) {
    LoadScriptNumber(0);
    fetchLine = store.CurrentLine();
    variables.ClearLocals();
  }
  decodeLine.Clear();
  store.NextLine();
}

void MainExecutive::PrepareMessage() {
  if (fetchLine.Empty())
    return;
  decodeLine = fetchLine;
  fetchLine.Clear();
  if (decodeLine.At(0) == 'S')
    ExpandNumberReferences(decodeLine, variables);

  operands.endOfLine = 0;
  const std::uint8_t read = readMarks.Enter(scriptNumber, ScriptLines().lineIndex);
  if (fastForward.SkipMode() != 0) {
    if (read == 1 || fastForward.SkipUnread() != 0 || fastForward.ReadAll() == 1) {
      textWin.SetSkip(1);
    } else if (ctrlHeld == 0) {
      textWin.SetSkip(0);
      EndSkip();
    }
  }
  if (readMarks.Record(read, fastForward.ReadAll(), menuSnapshot))
    globalSave.NoteReadMarkChange();
}

void MainExecutive::TickScript() {
  draw.TickPictureAnimations(lzw, frameMs, updateRects);
  if (inputJumps.Waiting()) {
    if (inputJumps.Timed())
      StepTimedJump(frameMs);
    return;
  }
  if (clickableMaps.MapOpen() != 0)
    return;
  if (operands.endOfLine != 0)
    FetchLine();
  fastForward.ClearEnded();
  StepScript();
}

void MainExecutive::StepScript() {
  PrepareMessage();
  if (fastForward.SkipMode() != 0 && textWin.WaitsForClick()) {
    SkipPage();
    return;
  }
  // The line is typed; a line that is finished (or no text) is consumed. The pass's time counts
  // toward auto mode's wait while no voice or input wait holds the page.
  if (!choiceList.IsOpen() && !fastForward.Active() &&
      textWin.OfferLine(draw, updateRects, decodeLine, frameMs,
                        !sound.VoiceAwaited() && !inputJumps.Waiting()))
    operands.endOfLine = 1;
  if (textWin.WaitsForClick()) {
    StepClickWait();
    return;
  }
  ExecuteCommand(operands.DecodeCommand(decodeLine));
}

void MainExecutive::ExecuteCommand(std::int32_t opcode) {
  operands.numberArgs.clear();
  operands.variableArgs.clear();
  operands.stringArgs.clear();
  if (opcode == ScriptOperands::kNotCommand) {
    if (decodeLine.IsEndLine()) {
      // Only an empty or missing script 0 leaves the end line here: nothing to run, so the
      // engine idles without spinning.
      operands.endOfLine = 1;
      platform_.clock.Sleep(1);
    } else if (choiceList.IsOpen() && textWin.CollectingChoices()) {
      textWin.AddChoiceLine(decodeLine);
      operands.endOfLine = 1;
    } else if (fastForward.SkipToChoice() == 1) {
      operands.endOfLine = 1;
    } else if (fastForward.SkipToUnread() == 1 && !choiceList.IsOpen()) {
      if (textWin.SkipText(TextLineView::Of(decodeLine), frameMs) == 0)
        operands.endOfLine = 1;
    }
    return;
  }
  if (opcode == kGotoScript) {
    ReadNumberArg("");
    const std::int32_t n = operands.numberArgs[0];
    if (n != scriptNumber)
      LoadScriptNumber(n);
  } else if (opcode == kEndIf) {
    ifDepth = static_cast<std::int32_t>(static_cast<std::uint32_t>(ifDepth) - 1u);
  } else if (opcode == ScriptOperands::kAnimationControl ||
             (opcode > 0 && opcode < 150 && !IsUnusedOpcode(opcode))) {
    if (const CommandHandler handler = FindCommandHandler(opcode))
      handler(*this);
    else
      ReadListedOperands(opcode);
  }
  // A command runs once: its line is consumed even when it left operands unread.
  operands.endOfLine = 1;
}

void MainExecutive::ReportUnsupportedCommand(std::int32_t opcode) {
  // Once per command, so that a script looping over it does not flood the terminal.
  if (opcode < 0 || static_cast<std::size_t>(opcode) >= unsupportedReported_.size() ||
      unsupportedReported_[static_cast<std::size_t>(opcode)])
    return;
  unsupportedReported_[static_cast<std::size_t>(opcode)] = true;
  std::fprintf(stderr, "quill: command %d is not supported\n", static_cast<int>(opcode));
}

void MainExecutive::ThrowOperandError(const char* prefix) {
  throw ScriptException::Format("%s file %d, line %d", prefix, scriptNumber,
                                ScriptLines().lineIndex);
}

void MainExecutive::ReadNumberArg(const char* prefix) {
  if (!operands.PushNumber(decodeLine))
    ThrowOperandError(prefix);
}

void MainExecutive::ReadVariableArg(const char* prefix) {
  if (!operands.PushVariable(decodeLine))
    ThrowOperandError(prefix);
}

void MainExecutive::ReadStringArg(const char* prefix) {
  if (!operands.PushString(decodeLine))
    ThrowOperandError(prefix);
}

int MainExecutive::ReadNumberOrVariableArg(const char* prefix) {
  if (operands.PushNumber(decodeLine))
    return 0;
  if (operands.PushVariable(decodeLine))
    return 1;
  ThrowOperandError(prefix);
}

void MainExecutive::ReadListedOperands(std::int32_t opcode) {
  const CommandWord* command = FindCommandWord(opcode);
  if (command == nullptr)
    return;
  ReportUnsupportedCommand(opcode);
  std::string_view list = command->operands;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view kind = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (kind == "*" || kind.front() == '[')
      break;  // read by the command's own body
    if (kind == "N" || kind == "C")
      ReadNumberArg("");
    else if (kind == "A")
      ReadVariableArg("");
    else if (kind == "NA")
      ReadNumberOrVariableArg("");
    else if (kind == "S")
      ReadStringArg("");
  }
}

}  // namespace quill
