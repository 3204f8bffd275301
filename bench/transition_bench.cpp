// One step of the whole-screen transitions at 1280×720: a dissolve step, a cross-fade step,
// mosaic steps (small and large blocks), rule steps over a diagonal gradient rule and the
// distortion steps. Each reports x_memcpy: its time over a plain memcpy of one frame's bytes in
// the same run.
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
      const auto timing = quill::CDraw::TransitionSteps(code_, 1, kW, kH);
      // The rule codes take their steps when their rule is loaded.
      draw.ArmTransition(code_, timing ? *timing : quill::CDraw::TransitionTiming{290, 10}, 0);
      draw.stepIndex = k;
      if (!draw.maskPicture) {
        draw.maskPicture = quill::CPicture::Create();
        draw.maskPicture->colourOnly = 1;
        draw.maskPicture->Allocate(0, 0, kW, kH);
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x)
            draw.maskPicture->colourPlane.data()[y * kW + x] =
                static_cast<std::uint8_t>((x + y) * 255 / (kW + kH));
        }
      }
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

BENCHMARK(BM_DissolveStep);
BENCHMARK(BM_CrossFadeStep);
BENCHMARK(BM_MosaicStepBlock2);
BENCHMARK(BM_MosaicStepBlock25);
BENCHMARK(BM_MosaicStepBlock200);
BENCHMARK(BM_MosaicWhiteStepBlock20);

BENCHMARK(BM_SoftRuleStep);
BENCHMARK(BM_HardRuleStep);
BENCHMARK(BM_RippleStep);
BENCHMARK(BM_ZoomThroughStep);
BENCHMARK(BM_ColumnWaveStep);
BENCHMARK(BM_TangentWaveStep);
BENCHMARK(BM_WaveFadeStep);
BENCHMARK(BM_RotationStep);
BENCHMARK(BM_CardTurnStep);
BENCHMARK(BM_PageTurnStep);
BENCHMARK(BM_ZoomInStep);

}  // namespace
