// Where the running script is and how it moves: the script and its lines, the line fetched for
// the next step and the line whose operands are being read, the if depth, the call frames under
// the running script and the count of counted calls. The lines come from the archive, above this
// folder: the cursor asks its hooks to load them, and for the message text's position that a
// call frame keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "script/call_frame.h"
#include "script/script_line.h"
#include "script/script_line_store.h"
#include "script/script_operands.h"
#include "script/script_variables.h"

namespace quill {

class ScriptCursor {
 public:
  struct Hooks {
    // Reads script n's lines into the store, its cursor on the first line; false when no script
    // n can be read (the store keeps the lines it had).
    std::function<bool(std::int32_t script)> loadLines;
    std::function<std::int32_t()> textPosition;
    std::function<void(std::int32_t position)> setTextPosition;
  };

  // The position a save keeps of the script.
  struct SavedPosition {
    ScriptLine decodeLine;
    ScriptLine fetchLine;
    std::vector<CallFrame> frames;  // bottom first
    std::int32_t ifDepth = 0;
    std::int32_t scriptNumber = 0;
    std::int32_t endOfLine = 1;
    std::int32_t lineIndex = 0;
  };

  ScriptCursor(ScriptLineStore& lines, ScriptVariables& variables,
               ScriptVariables::SeenFlags& seenFlags, Hooks hooks);

  // Start-up: script 0 with no if open, no call counted and no script before it.
  void Restart();
  // A new game: no if open and no frame left to return to (the call counter stays).
  void ForgetCalls();

  std::int32_t ScriptNumber() const { return scriptNumber_; }
  // The script the last load left (-1 before any).
  std::int32_t PreviousScript() const { return previousScript_; }
  ScriptLineStore& Lines() { return lines_; }
  // Lines passed in the running script: the fetched line is the one before it.
  std::int32_t LineIndex() const { return lines_.lineIndex; }
  std::int32_t IfDepth() const { return ifDepth_; }
  std::int32_t CallCounter() const { return callCounter_; }
  // The frames of the calls under the running script, bottom first.
  const CallStack& Calls() const { return callStack_; }

  // Script n, its text position at 0 and its line consumed; false, with the running script kept,
  // when it cannot be loaded.
  bool LoadScript(std::int32_t n);
  // Opcode 0: script n unless it runs already.
  void GoToScript(std::int32_t n);
  // Script n (the running one when it cannot be loaded) at line `line`, fetched for the next step.
  void GoToScriptLine(std::int32_t n, std::int32_t line);
  // Line n of the running script from its start; the next fetch takes it, so a line fetched and
  // held before is dropped and the target runs once.
  void JumpToLine(std::int32_t n);

  // The step's lines. The line under the cursor is fetched and passed; at a script's end the
  // calls return until a line is there, and with no call left script 0 starts again without
  // locals.
  void FetchLine();
  bool HasFetchedLine() const { return !fetchLine_.Empty(); }
  const ScriptLine& FetchedLine() const { return fetchLine_; }
  // The fetched line becomes the line being read, its operands unread, a message line with its
  // number references expanded; false when none was fetched.
  bool TakeFetchedLine();
  ScriptLine& DecodeLine() { return decodeLine_; }
  const ScriptLine& DecodeLine() const { return decodeLine_; }

  // The operands read from the line being read. Each reader appends one; a missing or wrongly
  // tagged operand throws "<prefix> file <script>, line <line>".
  ScriptOperands& Operands() { return operands_; }
  const ScriptOperands& Operands() const { return operands_; }
  void ReadNumberArg(const char* prefix);
  void ReadVariableArg(const char* prefix);
  void ReadStringArg(const char* prefix);
  void ReadComparisonArg(const char* prefix);
  // 0: a number was read, 1: a variable.
  int ReadNumberOrVariableArg(const char* prefix);
  // An NA operand's value: a variable's is what it holds.
  std::int32_t ReadValueArg(const char* prefix);
  [[noreturn]] void ThrowOperandError(const char* prefix) const;
  // The operands of a command word's list (command_words.h) up to the first that only the
  // command's own body can read.
  void ReadListedOperands(std::string_view list);

  // Calls. EnterScript loads the script and, only when it loaded, pushes a frame that returns to
  // returnLine of the current script; a counted frame counts the call and clears the locals.
  bool EnterScript(std::int32_t script, std::int32_t returnLine, bool counted);
  // A menu script: an uncounted call whose frame keeps whether its entry interrupted a click
  // wait.
  bool EnterMenuScript(std::int32_t script, std::int32_t returnLine, bool interruptedClickWait);
  // A counted call's return: the caller's locals back and one call fewer; with no frame left,
  // script 0.
  void ReturnFromCall();
  // Takes the top frame off and goes on where it says, leaving the locals and the call counter
  // to the caller.
  CallFrame PopCallFrame();

  // Conditionals. An if opens one more level; one that does not hold passes the lines up to and
  // past its label's Else or EndIf. An Else met by a running branch passes up to its label's
  // EndIf, which then closes the level; outside any if it throws.
  void BeginIf(bool holds, std::int32_t label);
  void TakeElse(std::int32_t label);
  void EndIf();

  // A saved game's position: the line being read comes back with its key and text and is read
  // again from its start, the fetched line with its text; the line index waits for the script's
  // lines to be loaded again.
  void Restore(const SavedPosition& saved);
  void SeekSavedLine();

 private:
  // Passes lines until an Else (when elseToo) or EndIf of the label; stopAfter leaves the
  // cursor past the matching line, otherwise on it.
  void ScanToLabel(std::int32_t label, bool elseToo, bool stopAfter);

  ScriptLineStore& lines_;
  ScriptVariables& variables_;
  ScriptVariables::SeenFlags& seenFlags_;
  Hooks hooks_;
  ScriptOperands operands_;
  ScriptLine fetchLine_;
  ScriptLine decodeLine_;
  CallStack callStack_;
  std::int32_t scriptNumber_ = 0;
  std::int32_t previousScript_ = -1;
  std::int32_t ifDepth_ = 0;
  std::int32_t callCounter_ = 0;
  std::int32_t savedLineIndex_ = 0;
};

}  // namespace quill
