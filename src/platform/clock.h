// The millisecond tick count and sleeping.
#pragma once

#include <cstdint>

namespace quill::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; 32 bits, wraps. It advances in steps of the system
  // timer (a platform setting), as the engine's timings were tuned against such a clock.
  virtual std::uint32_t TickCount() = 0;
  // Gives up the processor for at least ms milliseconds (until the tick count has moved on).
  virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace quill::platform
