// The compositor's hot paths at 1280×720: full-screen opaque and blended sprite blits, a level
// blend, the full redraw of a scene of 20 sprites (bare, and under an opaque one) and the redraw
// of one 64×64 dirty rectangle of it. Each reports x_memcpy: its time over a plain memcpy of one
// frame's bytes in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "memcpy_ratio.h"
#include "row_threads.h"

namespace {

using namespace quill::bench;

// A w × h picture; flags 7 pictures blend every pixel with a varying alpha.
quill::PicturePtr Picture(int w, int h, std::uint8_t flags, int seed) {
  quill::PicturePtr p = quill::CPicture::Create();
  p->Allocate(0, 0, w, h);
  p->number = seed;
  p->flags = flags;
  const std::size_t n = static_cast<std::size_t>(w) * h;
  for (std::size_t i = 0; i < 3 * n; ++i) {
    p->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7 + seed);
    p->alphaPlane.data()[i] = static_cast<std::uint8_t>(i / 3 + seed);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t column = i % static_cast<std::size_t>(w);
    p->blendFlags.data()[i] = flags == 7 ? 1 : 0;
    // Masked pictures: a figure in the middle, transparent at the sides.
    p->opaqueFlags.data()[i] = flags == 7 || (column > static_cast<std::size_t>(w) / 4 &&
                                              column < static_cast<std::size_t>(w) * 3 / 4);
  }
  return p;
}

struct Screen {
  quill::CDraw draw;
  explicit Screen(const benchmark::State& state) {
    draw.CreateSurface(kW, kH, 0, 10);
    UseThreads(draw, state);
  }
};

void BM_Memcpy(benchmark::State& state) {
  std::vector<std::uint8_t> from(kFrameBytes, 1);
  std::vector<std::uint8_t> to(kFrameBytes, 2);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  ratio.Report();
}

void BM_BlitOpaqueFullScreen(benchmark::State& state) {
  Screen s(state);
  quill::PicturePtr p = Picture(kW, kH, 0, 1);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.DrawPicture(*p);
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

void BM_BlitAlphaFullScreen(benchmark::State& state) {
  Screen s(state);
  quill::PicturePtr p = Picture(kW, kH, 7, 2);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.DrawPicture(*p);
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

// The alpha cut over a picture whose every pixel has three different alphas, and grey.
void BM_BlitAlphaCutFullScreen(benchmark::State& state) {
  Screen s(state);
  quill::PicturePtr p = Picture(kW, kH, 7, 2);
  for (std::size_t i = 0; i < kFrameBytes; ++i)
    p->alphaPlane.data()[i] = static_cast<std::uint8_t>(i + 2);
  p->alphaCut = 64;
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.DrawPicture(*p);
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

void BM_BlitAlphaGreyFullScreen(benchmark::State& state) {
  Screen s(state);
  quill::PicturePtr p = Picture(kW, kH, 7, 2);
  // Every layer grey, the one drawn on selected.
  s.draw.SetGrayscaleLimit(0);
  s.draw.SelectGrayscale(0);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.DrawPicture(*p);
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

// An action sequence's fade: a blended picture drawn at half its level.
void BM_LevelBlendFullScreen(benchmark::State& state) {
  Screen s(state);
  quill::PicturePtr p = Picture(kW, kH, 7, 2);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.DrawWithBlend(128, 0, *p);
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

// 20 sprites: a background, then masked and blended full-screen layers over it.
void BuildScene(quill::CDraw& draw, std::vector<quill::PicturePtr>& keep) {
  keep.push_back(Picture(kW, kH, 0, 0));
  draw.AddSprite(keep.back(), 0, 0, 0, 0, -1, 1, -1, -1);
  for (int i = 1; i < 20; ++i) {
    keep.push_back(Picture(kW, kH, i % 2 == 0 ? 3 : 7, i));
    draw.AddSprite(keep.back(), i, 0, 0, 1 + i % 8, -1, 1, -1, -1);
  }
}

void BM_RedrawAll20Sprites(benchmark::State& state) {
  Screen s(state);
  std::vector<quill::PicturePtr> keep;
  BuildScene(s.draw, keep);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.RedrawAll();
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

// The same scene under an opaque full-screen sprite on a layer of its own: what it hides is
// passed over.
void BM_RedrawAll20SpritesUnderAnOpaqueOne(benchmark::State& state) {
  Screen s(state);
  std::vector<quill::PicturePtr> keep;
  BuildScene(s.draw, keep);
  keep.push_back(Picture(kW, kH, 0, 20));
  s.draw.AddSprite(keep.back(), 20, 0, 0, 9, -1, 1, -1, -1);
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    s.draw.RedrawAll();
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

void BM_RedrawRect64Over20Sprites(benchmark::State& state) {
  Screen s(state);
  std::vector<quill::PicturePtr> keep;
  BuildScene(s.draw, keep);
  MemcpyRatio ratio(state, std::size_t{64} * 64 * 3);
  for (auto _ : state) {
    s.draw.RedrawRect({600, 300, 664, 364});
    benchmark::DoNotOptimize(s.draw.Bits());
  }
  ratio.Report();
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BlitOpaqueFullScreen)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_BlitAlphaFullScreen)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_BlitAlphaCutFullScreen)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_BlitAlphaGreyFullScreen)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_LevelBlendFullScreen)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_RedrawAll20Sprites)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_RedrawAll20SpritesUnderAnOpaqueOne)->Apply(WithAndWithoutWorkers);
BENCHMARK(BM_RedrawRect64Over20Sprites)->Apply(WithAndWithoutWorkers);

}  // namespace
