// The 1280×720 frame the compositor benchmarks work on, and the x_memcpy figure they report:
// a benchmark's time over a plain memcpy of one frame's bytes in the same run.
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

// Seconds of one memcpy of a frame, measured just before the benchmark it scales so that both
// see the same machine.
inline double MemcpySeconds() {
  std::vector<std::uint8_t> from(kFrameBytes, 1);
  std::vector<std::uint8_t> to(kFrameBytes, 2);
  constexpr int kRuns = 100;
  std::memcpy(to.data(), from.data(), kFrameBytes);
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < kRuns; ++run) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

inline void ReportRatio(benchmark::State& state, double memcpySeconds) {
  state.counters["x_memcpy"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * memcpySeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace quill::bench
