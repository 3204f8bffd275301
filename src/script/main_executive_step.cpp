// The interpreter's inner cycle: taking the line the cursor fetched (read marks, the skip
// decision), stepping it and dispatching commands to their handlers.
#include <cstdio>
#include <string>

#include "script/command_words.h"
#include "script/main_executive.h"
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

void MainExecutive::PrepareMessage() {
  if (!cursor.TakeFetchedLine())
    return;
  const std::uint8_t read = readMarks.Enter(cursor.ScriptNumber(), cursor.LineIndex());
  if (fastForward.SkipMode() != 0) {
    if (read == 1 || fastForward.SkipUnread() != 0 || fastForward.ReadAll() == 1) {
      textWin.SetSkip(1);
    } else if (fastForward.CtrlHeld() == 0) {
      textWin.SetSkip(0);
      pageFlow.EndSkip();
    }
  }
  if (readMarks.Record(read, fastForward.ReadAll(), menuScripts.Snapshot()))
    globalSave.NoteReadMarkChange();
}

void MainExecutive::TickScript() {
  draw.TickPictureAnimations(lzw, frameMs, updateRects);
  if (inputJumps.Waiting()) {
    if (!inputJumps.Timed())
      return;
    if (const std::optional<std::int32_t> target = inputJumps.StepTimeout(frameMs))
      cursor.JumpToLine(*target);
    return;
  }
  if (clickableMaps.MapOpen() != 0)
    return;
  if (operands.endOfLine != 0)
    cursor.FetchLine();
  fastForward.ClearEnded();
  StepScript();
}

void MainExecutive::StepScript() {
  PrepareMessage();
  if (fastForward.SkipMode() != 0 && textWin.WaitsForClick()) {
    pageFlow.SkipPage(mode);
    return;
  }
  // The line is typed; a line that is finished (or no text) is consumed. The pass's time counts
  // toward auto mode's wait while no voice or input wait holds the page.
  if (!choiceList.IsOpen() && !fastForward.Active() &&
      textWin.OfferLine(draw, updateRects, cursor.DecodeLine(), frameMs,
                        !sound.VoiceAwaited() && !inputJumps.Waiting()))
    operands.endOfLine = 1;
  if (textWin.WaitsForClick()) {
    pageFlow.StepClickWait(frameMs, mode);
    return;
  }
  ExecuteCommand(operands.DecodeCommand(cursor.DecodeLine()));
}

void MainExecutive::ExecuteCommand(std::int32_t opcode) {
  operands.numberArgs.clear();
  operands.variableArgs.clear();
  operands.stringArgs.clear();
  const ScriptLine& line = cursor.DecodeLine();
  if (opcode == ScriptOperands::kNotCommand) {
    if (line.IsEndLine()) {
      // Only an empty or missing script 0 leaves the end line here: nothing to run, so the
      // engine idles without spinning.
      operands.endOfLine = 1;
      platform_.clock.Sleep(1);
    } else if (choiceList.IsOpen() && textWin.CollectingChoices()) {
      textWin.AddChoiceLine(line);
      operands.endOfLine = 1;
    } else if (fastForward.SkipToChoice() == 1) {
      operands.endOfLine = 1;
    } else if (fastForward.SkipToUnread() == 1 && !choiceList.IsOpen()) {
      if (textWin.SkipText(TextLineView::Of(line), frameMs) == 0)
        operands.endOfLine = 1;
    }
    return;
  }
  // A command runs once: its line is consumed before its body runs, even when the body leaves
  // operands unread. What the body sets afterwards stands: a loaded game's position comes back
  // with the line it was saved on, still to be stepped or consumed as it was.
  operands.endOfLine = 1;
  if (opcode == kGotoScript) {
    cursor.ReadNumberArg("");
    cursor.GoToScript(operands.numberArgs[0]);
  } else if (opcode == kEndIf) {
    cursor.EndIf();
  } else if (opcode == ScriptOperands::kAnimationControl ||
             (opcode > 0 && opcode < 150 && !IsUnusedOpcode(opcode))) {
    if (const CommandHandler handler = FindCommandHandler(opcode)) {
      handler(*this);
    } else if (const CommandWord* command = FindCommandWord(opcode)) {
      ReportUnsupportedCommand(opcode);
      cursor.ReadListedOperands(command->operands);
    }
  }
}

void MainExecutive::ReportUnsupportedCommand(std::int32_t opcode) {
  // Once per command, so that a script looping over it does not flood the terminal.
  if (opcode < 0 || static_cast<std::size_t>(opcode) >= unsupportedReported_.size() ||
      unsupportedReported_[static_cast<std::size_t>(opcode)])
    return;
  unsupportedReported_[static_cast<std::size_t>(opcode)] = true;
  std::fprintf(stderr, "quill: command %d is not supported\n", static_cast<int>(opcode));
}

}  // namespace quill
