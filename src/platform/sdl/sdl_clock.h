// The real clock: a monotonic count of elapsed time, read in steps of the system timer.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/clock.h"

namespace quill::platform {

class SdlClock final : public Clock {
 public:
  explicit SdlClock(std::uint32_t stepMicroseconds);

  std::uint32_t TickCount() override;
  // Sleeps until the tick count has moved on by ms, as a coarse system timer wakes a sleeper on
  // its next step; Sleep(0) only gives up the rest of the time slice.
  void Sleep(std::uint32_t ms) override;

 private:
  std::uint64_t ElapsedMicros() const;
  // The tick count before it wraps to 32 bits.
  std::uint64_t Ticks64(std::uint64_t micros) const;

  std::chrono::steady_clock::time_point start_;
  std::uint32_t step_;
};

}  // namespace quill::platform
