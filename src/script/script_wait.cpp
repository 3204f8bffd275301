// The Wait command's count and the frame wait's pacing.
#include "script/script_wait.h"

namespace quill {

void ScriptWait::Tick(int frameMs) {
  waitRemainingMs -= frameMs;
  if (waitRemainingMs <= 0)
    Reset();
}

void ScriptWait::FrameWait(std::int32_t ms, platform::Clock& clock) {
  // A negative time would compare as a huge unsigned one and never end: it waits for nothing.
  const std::uint32_t limit = ms < 0 ? 0u : static_cast<std::uint32_t>(ms);
  std::uint32_t t = clock.TickCount();
  while (t - frameWaitTick <= limit) {
    clock.Sleep(1);
    t = clock.TickCount();
  }
  frameWaitTick = t;
}

}  // namespace quill
