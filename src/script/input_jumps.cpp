// The input jumps' choice of a line, the time-out's count and the one-shot click target.
#include "script/input_jumps.h"

#include "platform/messages.h"

namespace quill {

// With an earlier time-out still armed, TakeInput gives left for every input, and the time-out
// goes to the new right line.
void InputJumps::Arm(std::int32_t left, std::int32_t right, std::int32_t wheelDown,
                     std::int32_t wheelUp) {
  lines = {left, right, wheelDown, wheelUp};
  inputWaitActive = 1;
}

// The wheel lines keep their old values; TakeInput does not reach them while the time-out is
// armed. An ms of -1 would mean no time-out.
void InputJumps::ArmTimed(std::int32_t inputLine, std::int32_t timeoutLine, std::int32_t ms) {
  lines.left = inputLine;
  lines.right = timeoutLine;
  timedJumpTimeout = ms;
  timedJumpElapsed = 0;
  inputWaitActive = 1;
}

std::optional<InputJumps::Wait> InputJumps::SavedWait() const {
  if (inputWaitActive == 0)
    return std::nullopt;
  return Wait{lines, timedJumpElapsed, timedJumpTimeout};
}

void InputJumps::RestoreWait(const std::optional<Wait>& wait) {
  inputWaitActive = wait ? 1 : 0;
  if (!wait)
    return;
  lines = wait->lines;
  timedJumpElapsed = wait->elapsed;
  timedJumpTimeout = wait->timeout;
}

std::int32_t InputJumps::TakeInput(std::uint32_t message, int wheelDelta) {
  inputWaitActive = 0;
  // Comes before the message tests, so the kind of input does not matter in a timed wait.
  if (timedJumpTimeout != -1) {
    timedJumpTimeout = -1;
    timedJumpElapsed = -1;
    return lines.left;
  }
  if (message == platform::WM_LBUTTONUP)
    return lines.left;
  if (message == platform::WM_RBUTTONUP)
    return lines.right;
  // The cast restores the sign of a 16-bit delta: 65416 becomes -120 and picks wheelDown.
  if (message == platform::WM_MOUSEWHEEL)
    return static_cast<std::int16_t>(wheelDelta) < 0 ? lines.wheelDown : lines.wheelUp;
  return 0;
}

// Call only while Timed() holds, since -1 is compared like any other limit. With 100 ms armed,
// steps of 60 give nothing at 60 and the line at 120.
std::optional<std::int32_t> InputJumps::StepTimeout(int elapsedMs) {
  timedJumpElapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(timedJumpElapsed) +
                                               static_cast<std::uint32_t>(elapsedMs));
  if (timedJumpElapsed < timedJumpTimeout)
    return std::nullopt;
  timedJumpTimeout = -1;
  timedJumpElapsed = -1;
  inputWaitActive = 0;
  return lines.right;
}

std::int32_t InputJumps::TakeClickTarget() {
  const std::int32_t line = clickJumpLine;
  clickJumpLine = -1;
  return line;
}

}  // namespace quill
