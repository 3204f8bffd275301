// The script cursor: loading and jumping, fetching lines, the operand readers, call frames and
// the conditionals' forward scans.
#include "script/script_cursor.h"

#include <utility>

#include "script/number_references.h"
#include "script/script_exception.h"

namespace quill {
namespace {

constexpr std::int32_t kElse = 9;
constexpr std::int32_t kEndIf = 10;

// The counters wrap as 32-bit values.
std::int32_t Incremented(std::int32_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u);
}

std::int32_t Decremented(std::int32_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - 1u);
}

// The opcode and first operand of a command line that begins 'M' '#' at its read position.
bool LabelLine(const ScriptLine& line, std::int32_t& opcode, std::int32_t& label) {
  // Decoding moves the read position, so it is done on a copy with a decoder of its own; the
  // stored line and the current command's operands stay untouched.
  ScriptLine copy = line;
  ScriptOperands decoder;
  if (copy.At(copy.readPosition) != 'M' || copy.At(copy.readPosition + 1) != '#')
    return false;
  copy.readPosition += 2;
  return decoder.DecodeNumber(copy, opcode) && decoder.DecodeNumber(copy, label);
}

}  // namespace

// The line store, variables and flags are held by reference and must outlive the cursor.
ScriptCursor::ScriptCursor(ScriptLineStore& lines, ScriptVariables& variables,
                           ScriptVariables::SeenFlags& seenFlags, Hooks hooks)
    : lines_(lines), variables_(variables), seenFlags_(seenFlags), hooks_(std::move(hooks)) {}

void ScriptCursor::Restart() {
  scriptNumber_ = 0;
  previousScript_ = -1;
  ifDepth_ = 0;
  callCounter_ = 0;
}

void ScriptCursor::ForgetCalls() {
  ifDepth_ = 0;
  callStack_.clear();
}

bool ScriptCursor::LoadScript(std::int32_t n) {
  // A missing or damaged entry is not taken: the running script stays.
  if (!hooks_.loadLines(n))
    return false;
  // Whatever is left of the current line belongs to the old script, so the line counts as
  // finished.
  operands_.endOfLine = 1;
  previousScript_ = scriptNumber_;
  scriptNumber_ = n;
  hooks_.setTextPosition(0);
  return true;
}

void ScriptCursor::GoToScript(std::int32_t n) {
  if (n != scriptNumber_)
    LoadScript(n);
}

// Loads the script even when it is already running, unlike GoToScript, and then sets the line to
// be fetched.
void ScriptCursor::GoToScriptLine(std::int32_t n, std::int32_t line) {
  LoadScript(n);
  lines_.SeekLine(line);
  fetchLine_ = lines_.CurrentLine();
}

void ScriptCursor::JumpToLine(std::int32_t n) {
  ScriptLine end;
  end.SetText(kFileEndText);
  lines_.Rewind(end);
  lines_.SeekLine(n);
  fetchLine_ = lines_.CurrentLine();
  // The next fetch takes the target and moves past it.
  operands_.endOfLine = 1;
}

// Copies the current line out and moves the store on. While that line runs, the store already
// stands on the line after it, which is where a conditional's scan begins.
void ScriptCursor::FetchLine() {
  fetchLine_ = lines_.CurrentLine();
  // A frame may return to the end of its own script; each return pops one, so this ends.
  while (fetchLine_.IsEndLine() && !callStack_.empty())
    ReturnFromCall();
  // The end was reached with no call left to return to, so script 0 starts again with empty
  // locals.
  if (fetchLine_.IsEndLine()) {
    LoadScript(0);
    fetchLine_ = lines_.CurrentLine();
    variables_.ClearLocals();
  }
  decodeLine_.Clear();
  lines_.NextLine();
}

// Moves the waiting line to the decoder; false means there was none. Clearing fetchLine_ keeps the
// same line from being taken twice.
bool ScriptCursor::TakeFetchedLine() {
  if (fetchLine_.Empty())
    return false;
  decodeLine_ = fetchLine_;
  fetchLine_.Clear();
  if (decodeLine_.At(0) == 'S')
    ExpandNumberReferences(decodeLine_, variables_);
  operands_.endOfLine = 0;
  return true;
}

void ScriptCursor::ThrowOperandError(const char* prefix) const {
  throw ScriptException::Format("%s file %d, line %d", prefix, scriptNumber_, lines_.lineIndex);
}

void ScriptCursor::ReadNumberArg(const char* prefix) {
  if (!operands_.PushNumber(decodeLine_))
    ThrowOperandError(prefix);
}

void ScriptCursor::ReadVariableArg(const char* prefix) {
  if (!operands_.PushVariable(decodeLine_))
    ThrowOperandError(prefix);
}

void ScriptCursor::ReadStringArg(const char* prefix) {
  if (!operands_.PushString(decodeLine_))
    ThrowOperandError(prefix);
}

void ScriptCursor::ReadComparisonArg(const char* prefix) {
  if (!operands_.PushComparison(decodeLine_))
    ThrowOperandError(prefix);
}

// Returns 0 for a number and 1 for a variable, which tells the caller whose list received the
// operand. The second attempt needs a failed PushNumber to leave the read position where it was.
int ScriptCursor::ReadNumberOrVariableArg(const char* prefix) {
  if (operands_.PushNumber(decodeLine_))
    return 0;
  if (operands_.PushVariable(decodeLine_))
    return 1;
  ThrowOperandError(prefix);
}

// A number operand is the value itself, while a variable operand is looked up. Either way the
// operand stays at the back of its list.
std::int32_t ScriptCursor::ReadValueArg(const char* prefix) {
  if (ReadNumberOrVariableArg(prefix) == 0)
    return operands_.numberArgs.back();
  return variables_.Get(operands_.variableArgs.back(), seenFlags_);
}

// Reads operands by a comma-separated list of kinds: "N,NA,S" reads a number, then a number or
// variable, then a string. Reading stops at "*" or at a kind that opens with a bracket.
void ScriptCursor::ReadListedOperands(std::string_view list) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view kind = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (kind == "*" || kind.front() == '[')
      break;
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

bool ScriptCursor::EnterScript(std::int32_t script, std::int32_t returnLine, bool counted) {
  // The frame holds the caller as it is now; it is pushed only once the script has loaded, so a
  // script that cannot be loaded leaves neither a frame nor a changed count or locals.
  CallFrame frame;
  // Has to be filled before LoadScript, which replaces the script number and sets the text
  // position to 0.
  frame.Set(variables_.LocalBank(), variables_.LocalCount(), scriptNumber_, returnLine,
            hooks_.textPosition(), ifDepth_);
  if (!LoadScript(script))
    return false;
  if (counted) {
    callCounter_ = Incremented(callCounter_);
    variables_.ClearLocals();
  }
  callStack_.push_back(std::move(frame));
  return true;
}

bool ScriptCursor::EnterMenuScript(std::int32_t script, std::int32_t returnLine,
                                   bool interruptedClickWait) {
  if (!EnterScript(script, returnLine, false))
    return false;
  // The frame at the back is the one EnterScript has just pushed, so this is valid only after it
  // succeeded.
  callStack_.back().interruptedClickWait = interruptedClickWait ? 1 : 0;
  return true;
}

void ScriptCursor::ReturnFromCall() {
  if (callStack_.empty()) {
    LoadScript(0);
    return;
  }
  callCounter_ = Decremented(callCounter_);
  CallFrame frame = PopCallFrame();
  variables_.RestoreLocals(std::move(frame.locals), frame.localCount);
}

// The stack must not be empty. The caller's locals are not put back here; they travel in the
// returned frame, and ReturnFromCall restores them.
CallFrame ScriptCursor::PopCallFrame() {
  CallFrame frame = std::move(callStack_.back());
  callStack_.pop_back();
  ifDepth_ = 0;
  LoadScript(frame.script);
  lines_.SeekLine(frame.line);
  fetchLine_ = lines_.CurrentLine();
  // Must follow LoadScript, which would reset the text position to 0.
  hooks_.setTextPosition(frame.textPosition);
  ifDepth_ = frame.ifDepth;
  return frame;
}

void ScriptCursor::BeginIf(bool holds, std::int32_t label) {
  ifDepth_ = Incremented(ifDepth_);
  // A false condition goes to the line after the matching else or end. Stopping on the else itself
  // would run TakeElse, which skips the very branch that is wanted.
  if (!holds)
    ScanToLabel(label, true, true);
}

void ScriptCursor::TakeElse(std::int32_t label) {
  if (ifDepth_ == 0)
    ThrowOperandError("err");
  // Reached after the true branch has run. The scan stops on the end line without passing it, so
  // that EndIf still runs and lowers the depth.
  ScanToLabel(label, false, false);
}

void ScriptCursor::EndIf() {
  ifDepth_ = Decremented(ifDepth_);
}

void ScriptCursor::ScanToLabel(std::int32_t label, bool elseToo, bool stopAfter) {
  // Nested conditionals are passed over by their label: a scan for label 3 ignores an else with
  // label 4. Without a match the scan ends at the end of the script.
  while (lines_.lineIndex < lines_.LineCount()) {
    std::int32_t opcode = 0;
    std::int32_t lineLabel = 0;
    if (LabelLine(lines_.Current(), opcode, lineLabel) &&
        (opcode == kEndIf || (elseToo && opcode == kElse)) && lineLabel == label) {
      if (stopAfter)
        lines_.NextLine();
      return;
    }
    lines_.NextLine();
  }
}

void ScriptCursor::Restore(const SavedPosition& saved) {
  decodeLine_.Clear();
  decodeLine_.key = saved.decodeLine.key;
  decodeLine_.length = saved.decodeLine.length;
  decodeLine_.text = saved.decodeLine.text;
  fetchLine_.Clear();
  fetchLine_.length = saved.fetchLine.length;
  fetchLine_.text = saved.fetchLine.text;
  callStack_.assign(saved.frames.begin(), saved.frames.end());
  ifDepth_ = saved.ifDepth;
  scriptNumber_ = saved.scriptNumber;
  operands_.endOfLine = saved.endOfLine;
  // Only kept for now, as the line store is not touched here. SeekSavedLine applies it, and needs
  // the store to hold the saved script's lines by then.
  savedLineIndex_ = saved.lineIndex;
}

void ScriptCursor::SeekSavedLine() {
  lines_.SeekLine(savedLineIndex_);
}

}  // namespace quill
