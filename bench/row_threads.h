// Benchmarks of passes the row workers share run twice: threads:0 with the workers the engine
// takes (as many threads as the process may use), threads:1 on the calling thread alone. Their
// CPU column is the whole process's processor time, the workers' share with it, beside the wall
// time.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "graphics/c_draw.h"

namespace quill::bench {

inline void WithAndWithoutWorkers(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime();
}

// Gives draw `threads` threads, 0 as many as the engine takes.
inline void UseThreads(CDraw& draw, int threads) {
  draw.SetRowWorkers(std::make_unique<RowWorkers>(threads));
}
inline void UseThreads(CDraw& draw, const benchmark::State& state) {
  UseThreads(draw, static_cast<int>(state.range(0)));
}

}  // namespace quill::bench
