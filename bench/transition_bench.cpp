// One step of the whole-screen transitions at 1280×720: a dissolve step, a cross-fade step and
// mosaic steps (small and large blocks). Each reports x_memcpy: its time over a plain memcpy of
// one frame's bytes in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/c_draw.h"
#include "memcpy_ratio.h"

namespace {

using namespace quill::bench;

// A renderer with two varied full-screen snapshots, ready to step code from step `first`.
struct Transition {
  quill::CDraw draw;
  explicit Transition(int code) : code_(code) {
    draw.CreateSurface(kW, kH, 0, 10);
    draw.oldScreen->Allocate(0, 0, kW, kH);
    draw.newScreen->Allocate(0, 0, kW, kH);
    for (std::size_t i = 0; i < kFrameBytes; ++i) {
      draw.oldScreen->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7);
      draw.newScreen->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    draw.PutPictureBack(*draw.oldScreen);
  }
  // Rewinds to step k and draws it.
  void StepAt(int k) {
    if (draw.transitionRunning == 0 || draw.stepIndex != k) {
      draw.ClipToNewScreen();
      draw.transitionRunning = 1;
      draw.ArmTransition(code_, *quill::CDraw::TransitionSteps(code_, 1, kW, kH), 0);
      draw.stepIndex = k;
    }
    draw.StepTransition(draw.tickLast + static_cast<std::uint32_t>(draw.stepInterval));
  }
  int code_;
};

void BM_TransitionStep(benchmark::State& state, int code, int step) {
  Transition t(code);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    t.StepAt(step);
    benchmark::DoNotOptimize(t.draw.pixels);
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
void BM_MosaicStepBlock200(benchmark::State& state) {
  BM_TransitionStep(state, 13, 8);
}
void BM_MosaicWhiteStepBlock20(benchmark::State& state) {
  BM_TransitionStep(state, 14, 3);
}

BENCHMARK(BM_DissolveStep);
BENCHMARK(BM_CrossFadeStep);
BENCHMARK(BM_MosaicStepBlock2);
BENCHMARK(BM_MosaicStepBlock200);
BENCHMARK(BM_MosaicWhiteStepBlock20);

}  // namespace
