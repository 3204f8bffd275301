// The input wait and where the script goes on after it: the lines of a left click, a right click
// and the two wheel turns, the time-out of a timed wait, and the one-shot click target.
#pragma once

#include <cstdint>
#include <optional>

namespace quill {

struct InputJumpLines {
  std::int32_t left = 0;
  // A timed wait's time-out goes here too.
  std::int32_t right = 0;
  std::int32_t wheelDown = 0;
  std::int32_t wheelUp = 0;
};

class InputJumps {
 public:
  // An input wait as a save keeps it: its lines and a timed wait's count.
  struct Wait {
    InputJumpLines lines;
    std::int32_t elapsed = -1;
    std::int32_t timeout = -1;
  };
  std::optional<Wait> SavedWait() const;
  // The wait of a loaded game, or none.
  void RestoreWait(const std::optional<Wait>& wait);

  // Opcode 50: the script waits for an input, with a line for each; a time-out armed before
  // stays.
  void Arm(std::int32_t left, std::int32_t right, std::int32_t wheelDown, std::int32_t wheelUp);
  // Opcode 100: the script waits; any input goes to inputLine, the time-out after ms to
  // timeoutLine.
  void ArmTimed(std::int32_t inputLine, std::int32_t timeoutLine, std::int32_t ms);
  bool Waiting() const { return inputWaitActive != 0; }
  // Start-up: no wait.
  void EndWait() { inputWaitActive = 0; }
  const InputJumpLines& Lines() const { return lines; }
  bool Timed() const { return timedJumpTimeout != -1; }

  // The wait ends and gives the line an input goes to (a window message; the wheel by the sign
  // of its 16-bit delta; anything else line 0). With a time-out armed every input takes the input
  // line, and the time-out is disarmed.
  std::int32_t TakeInput(std::uint32_t message, int wheelDelta);
  // The time-out's count: the time-out line once it is due (the wait ends, the time-out is
  // disarmed).
  std::optional<std::int32_t> StepTimeout(int elapsedMs);

  // Opcodes 122 and 123: the next click, Enter, Space, right click or Home key goes to this
  // line once; -1 for none.
  void SetClickTarget(std::int32_t line) { clickJumpLine = line; }
  void ClearClickTarget() { clickJumpLine = -1; }
  std::int32_t ClickTarget() const { return clickJumpLine; }
  // The target taken for the input that uses it; -1 when none is set.
  std::int32_t TakeClickTarget();

 private:
  int inputWaitActive = 0;
  InputJumpLines lines;
  std::int32_t timedJumpElapsed = -1;
  std::int32_t timedJumpTimeout = -1;
  std::int32_t clickJumpLine = -1;
};

}  // namespace quill
