#include "platform/headless/headless_clock.h"

#include "platform/common/stepped_ticks.h"

namespace quill::platform {

std::uint32_t HeadlessClock::TickCount() {
  return SteppedTicks(micros_, step_);
}

void HeadlessClock::Sleep(std::uint32_t ms) {
  // Like the real clock: wake on the first timer step at which ms have passed.
  const std::uint32_t start = TickCount();
  const std::uint64_t begin = micros_;
  micros_ += std::uint64_t{ms} * 1000;
  while (TickCount() - start < ms)
    micros_ += step_ == 0 ? 1000 : step_;
  slept_ += (micros_ - begin) / 1000;
}

}  // namespace quill::platform
