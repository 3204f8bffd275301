// The tick count in steps of the system timer: k steps of s microseconds read as floor(k·s/1000)
// milliseconds, so a 15.625 ms step gives 0, 15, 31, 46, 62, ...
#pragma once

#include <cstdint>

namespace quill::platform {

inline std::uint32_t SteppedTicks(std::uint64_t microseconds, std::uint32_t stepMicroseconds) {
  if (stepMicroseconds == 0)
    stepMicroseconds = 1000;
  const std::uint64_t steps = microseconds / stepMicroseconds;
  return static_cast<std::uint32_t>(steps * stepMicroseconds / 1000);
}

}  // namespace quill::platform
