// One step of the whole-screen transitions at 1280×720: a dissolve step, a cross-fade step,
// mosaic steps (small and large blocks), rule steps over a diagonal gradient rule and the
// distortion steps. Each reports x_memcpy: its time over a plain memcpy of one frame's bytes in
// the same run. Then whole transitions, with the workers and on one thread.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>
#include <vector>

#include "graphics/c_draw.h"
#include "memcpy_ratio.h"
#include "row_threads.h"

namespace {

using namespace quill::bench;

// A renderer with two varied full-screen snapshots, ready to step code from step `first`.
struct Transition {
  quill::CDraw draw;
  // threads: as UseThreads takes them.
  Transition(int code, int threads) : code_(code) {
    draw.CreateSurface(kW, kH, 0, 10);
    UseThreads(draw, threads);
    auto before = quill::CPicture::Create();
    auto after = quill::CPicture::Create();
    before->Allocate(0, 0, kW, kH);
    after->Allocate(0, 0, kW, kH);
    for (std::size_t i = 0; i < kFrameBytes; ++i) {
      before->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7);
      after->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    draw.SetSnapshots(before, after);
    draw.PutPictureBack(*before);
    // The rule a rule transition loads: made once, so that no run times the making of it.
    rule_ = quill::CPicture::Create();
    rule_->colourOnly = 1;
    rule_->Allocate(0, 0, kW, kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x)
        rule_->colourPlane.data()[y * kW + x] =
            static_cast<std::uint8_t>((x + y) * 255 / (kW + kH));
    }
  }
  // Rewinds to step k and draws it.
  void StepAt(int k) {
    if (!draw.TransitionRunning() || draw.Transition().stepIndex != k) {
      draw.ClipToNewScreen();
      draw.MarkScreenTransition(code_);
      const auto timing = quill::CDraw::TransitionSteps(code_, 1, kW, kH);
      // The rule codes take their steps when their rule is loaded.
      draw.ArmTransition(code_, timing ? *timing : quill::TransitionTiming{290, 10}, 0);
      draw.SeekTransitionStep(k);
      if (!draw.Transition().maskPicture)
        draw.SetRulePicture(rule_);
    }
    Step();
  }
  // The next step, once its interval has passed.
  void Step() {
    const quill::TransitionState& steps = draw.Transition();
    draw.StepTransition(steps.tickLast + static_cast<std::uint32_t>(steps.stepInterval));
  }
  int code_;
  quill::PicturePtr rule_;
};

void BM_TransitionStep(benchmark::State& state, int code, int step) {
  Transition t(code, static_cast<int>(state.range(0)));
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    t.StepAt(step);
    std::uint8_t* screen = t.draw.Bits();
    benchmark::DoNotOptimize(screen);
  }
  ratio.Report();
}

void BM_DissolveStep(benchmark::State& state) {
  BM_TransitionStep(state, 1, 0);
}
void BM_CrossFadeStep(benchmark::State& state) {
  BM_TransitionStep(state, 2, 12);
}
void BM_MosaicStepBlock2(benchmark::State& state) {
  BM_TransitionStep(state, 13, 0);
}
// Blocks of 25 leave a last column of 5 whose runs go on into the next row.
void BM_MosaicStepBlock25(benchmark::State& state) {
  BM_TransitionStep(state, 13, 4);
}
void BM_MosaicStepBlock200(benchmark::State& state) {
  BM_TransitionStep(state, 13, 8);
}
void BM_MosaicWhiteStepBlock20(benchmark::State& state) {
  BM_TransitionStep(state, 14, 3);
}

void BM_SoftRuleStep(benchmark::State& state) {
  BM_TransitionStep(state, 1001, 128);
}
void BM_HardRuleStep(benchmark::State& state) {
  BM_TransitionStep(state, 10001, 126);
}
void BM_RippleStep(benchmark::State& state) {
  BM_TransitionStep(state, 16, 100);
}
void BM_ZoomThroughStep(benchmark::State& state) {
  BM_TransitionStep(state, 17, 6);
}
void BM_ColumnWaveStep(benchmark::State& state) {
  BM_TransitionStep(state, 18, 90);
}
void BM_TangentWaveStep(benchmark::State& state) {
  BM_TransitionStep(state, 19, 90);
}
void BM_WaveFadeStep(benchmark::State& state) {
  BM_TransitionStep(state, 20, 90);
}
void BM_RotationStep(benchmark::State& state) {
  BM_TransitionStep(state, 21, 45);
}
void BM_CardTurnStep(benchmark::State& state) {
  BM_TransitionStep(state, 22, 10);
}
void BM_PageTurnStep(benchmark::State& state) {
  BM_TransitionStep(state, 23, 10);
}
void BM_ZoomInStep(benchmark::State& state) {
  BM_TransitionStep(state, 24, 10);
}

// The processor time of the whole process so far, every thread's, in seconds.
double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Played {
  double steps = 0;  // wall time of the steps alone, s
  double cpu = 0;    // processor time over the whole transition, pauses and all, s
};

// Plays t's transition from its first step to its end with a pause between the steps, as between
// the game's frames, in which the workers have nothing to do: what waiting threads burn shows in
// the processor time.
Played Play(Transition& t) {
  using Clock = std::chrono::steady_clock;
  Played played;
  const double cpuStart = ProcessSeconds();
  for (int step = 0; step == 0 || t.draw.TransitionRunning(); ++step) {
    const auto start = Clock::now();
    if (step == 0)
      t.StepAt(0);
    else
      t.Step();
    played.steps += std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  played.cpu = ProcessSeconds() - cpuStart;
  return played;
}

// A whole transition (the dusk's soft rule, a hard rule, the ripple, the page turn) played in
// turn with the workers the engine takes and on one thread, the same frames each, which of them
// goes first changing from run to run (the second finds the caches as the first left them). Both
// play on one renderer, so that they draw the same buffers at the same addresses: only the threads
// differ. The time is the steps' with the workers; cpu_ratio and wall_ratio are the workers'
// processor time and steps' wall time over one thread's.
void BM_WholeTransition(benchmark::State& state, int code) {
  Transition t(code, 0);
  const quill::RowWorkers* workers = &t.draw.Workers();
  std::unique_ptr<quill::RowWorkers> spare = std::make_unique<quill::RowWorkers>(1);
  const auto play = [&](bool withWorkers) {
    if ((&t.draw.Workers() == workers) != withWorkers)
      spare = t.draw.SetRowWorkers(std::move(spare));
    return Play(t);
  };
  Played withWorkers;
  Played oneThread;
  bool workersFirst = true;
  for (auto _ : state) {
    const Played first = play(workersFirst);
    const Played second = play(!workersFirst);
    const Played& shared = workersFirst ? first : second;
    const Played& alone = workersFirst ? second : first;
    workersFirst = !workersFirst;
    state.SetIterationTime(shared.steps);
    withWorkers.steps += shared.steps;
    withWorkers.cpu += shared.cpu;
    oneThread.steps += alone.steps;
    oneThread.cpu += alone.cpu;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["threads"] = workers->Threads();
  state.counters["cpu_ms"] = withWorkers.cpu / runs * 1e3;
  state.counters["cpu_ms_1"] = oneThread.cpu / runs * 1e3;
  state.counters["wall_ms_1"] = oneThread.steps / runs * 1e3;
  state.counters["cpu_ratio"] = oneThread.cpu > 0 ? withWorkers.cpu / oneThread.cpu : 0;
  state.counters["wall_ratio"] = oneThread.steps > 0 ? withWorkers.steps / oneThread.steps : 0;
}
void WholeTransitionRuns(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_WholeTransition, SoftRule, 1001)->Apply(WholeTransitionRuns);
BENCHMARK_CAPTURE(BM_WholeTransition, HardRule, 10001)->Apply(WholeTransitionRuns);
BENCHMARK_CAPTURE(BM_WholeTransition, Ripple, 16)->Apply(WholeTransitionRuns);
BENCHMARK_CAPTURE(BM_WholeTransition, PageTurn, 23)->Apply(WholeTransitionRuns);

BENCHMARK(BM_DissolveStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_CrossFadeStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_MosaicStepBlock2)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_MosaicStepBlock25)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_MosaicStepBlock200)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_MosaicWhiteStepBlock20)->Apply(WithAndWithoutWorkers);

BENCHMARK(BM_SoftRuleStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_HardRuleStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_RippleStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_ZoomThroughStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_ColumnWaveStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_TangentWaveStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_WaveFadeStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_RotationStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_CardTurnStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_PageTurnStep)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_ZoomInStep)->Apply(WithAndWithoutWorkers);

}  // namespace
