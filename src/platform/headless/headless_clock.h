// Virtual time for tests: it moves only when the test advances it or something sleeps.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace quill::platform {

class HeadlessClock final : public Clock {
 public:
  explicit HeadlessClock(std::uint32_t stepMicroseconds = 1000) : step_(stepMicroseconds) {}

  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t ms) override;

  void Advance(std::uint32_t ms) { micros_ += std::uint64_t{ms} * 1000; }
  void AdvanceMicros(std::uint64_t us) { micros_ += us; }
  void SetStep(std::uint32_t stepMicroseconds) { step_ = stepMicroseconds; }
  std::uint64_t SleptMs() const { return slept_; }
  std::uint64_t Micros() const { return micros_; }

 private:
  std::uint64_t micros_ = 0;
  std::uint32_t step_;
  std::uint64_t slept_ = 0;
};

}  // namespace quill::platform
