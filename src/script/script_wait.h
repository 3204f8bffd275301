// The two waits of the script: the Wait command's time, counted down by the tick, and the frame
// wait that paces a script loop from the end of the previous frame wait.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace quill {

class ScriptWait {
 public:
  // The previous frame wait is taken to have ended at now.
  explicit ScriptWait(std::uint32_t now) : frameWaitTick(now) {}

  // Opcode 31: the script waits ms milliseconds of the tick's elapsed time.
  void Start(std::int32_t ms) {
    waitRemainingMs = ms;
    waitActive = 1;
  }
  bool Active() const { return waitActive != 0; }
  std::int32_t RemainingMs() const { return waitRemainingMs; }
  // The tick's count: the wait ends on the first pass that leaves nothing remaining.
  void Tick(int frameMs);
  // Start-up: no wait.
  void Reset() {
    waitActive = 0;
    waitRemainingMs = 0;
  }

  // Opcode 143: blocks until more than ms milliseconds have passed since the previous frame wait
  // ended (a negative time waits for nothing), sleeping 1 ms at a time.
  void FrameWait(std::int32_t ms, platform::Clock& clock);

 private:
  int waitActive = 0;
  std::int32_t waitRemainingMs = 0;
  std::uint32_t frameWaitTick;
};

}  // namespace quill
