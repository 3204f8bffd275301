/*
 * Counts elapsed time from a steady clock as whole timer steps, and sleeps until the wrap-free
 * 64-bit count reaches its target.
 */
#include "platform/sdl/sdl_clock.h"

#include <thread>

namespace quill::platform {

SdlClock::SdlClock(std::uint32_t stepMicroseconds)
    : start_(std::chrono::steady_clock::now()),
      step_(stepMicroseconds == 0 ? 1000 : stepMicroseconds) {}

std::uint64_t SdlClock::ElapsedMicros() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

// Rounds down to whole steps before converting to milliseconds. With a step of 15625, 40000
// microseconds make 2 steps, 31250 microseconds, so the count reads 31 until the next step takes
// it to 46.
std::uint64_t SdlClock::Ticks64(std::uint64_t micros) const {
  return micros / step_ * step_ / 1000;
}

std::uint32_t SdlClock::TickCount() {
  return static_cast<std::uint32_t>(Ticks64(ElapsedMicros()));
}

void SdlClock::Sleep(std::uint32_t ms) {
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  const std::uint64_t target = Ticks64(ElapsedMicros()) + ms;
  // The first timer step at which the count reaches the target.
  const std::uint64_t steps = (target * 1000 + step_ - 1) / step_;
  const auto wake = start_ + std::chrono::microseconds(steps * step_);
  while (Ticks64(ElapsedMicros()) < target)
    std::this_thread::sleep_until(wake);
}

}  // namespace quill::platform
