// The 1280×720 frame the compositor benchmarks work on, and the x_memcpy figure they report: the
// time of a benchmark's loop over the time of as many plain memcpy runs of the bytes it stands
// against, both measured by the same wall clock in the same run, one right after the other.
//
//   MemcpyRatio ratio(state, kFrameBytes);   // just before the loop
//   for (auto _ : state) { ... }
//   ratio.Report();                          // just after it
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quill::bench {

inline constexpr int kW = 1280;
inline constexpr int kH = 720;
inline constexpr std::size_t kFrameBytes = std::size_t{kW} * kH * 3;

class MemcpyRatio {
 public:
  // bytes: what one iteration is compared with (a frame, or the rectangle a redraw covers).
  MemcpyRatio(benchmark::State& state, std::size_t bytes)
      : state_(state), from_(bytes, 1), to_(bytes, 2), start_(Clock::now()) {}

  void Report() {
    const double loop = std::chrono::duration<double>(Clock::now() - start_).count();
    const benchmark::IterationCount runs = state_.iterations();
    std::memcpy(to_.data(), from_.data(), to_.size());
    const auto copyStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < runs; ++i) {
      std::memcpy(to_.data(), from_.data(), to_.size());
      benchmark::DoNotOptimize(to_.data());
      benchmark::ClobberMemory();
    }
    const double copy = std::chrono::duration<double>(Clock::now() - copyStart).count();
    state_.counters["x_memcpy"] = copy > 0 ? loop / copy : 0.0;
  }

 private:
  using Clock = std::chrono::steady_clock;
  benchmark::State& state_;
  std::vector<std::uint8_t> from_;
  std::vector<std::uint8_t> to_;
  Clock::time_point start_;
};

}  // namespace quill::bench
