// Drawing a glyph from the mask cache against drawing it on a cache miss (font output, mask
// build), anti-aliased and plain; a memcpy of the glyph box's pixels gives the scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/dcdc.h"
#include "platform/headless/headless_platform.h"
#include "text/c_text_win.h"

namespace {

constexpr unsigned kKanji = 0x8ABF;  // 漢

quill::platform::HeadlessOptions Options() {
  quill::platform::HeadlessOptions o;
  o.exeFolder = "/nonexistent-game";
  return o;
}

struct Window {
  quill::platform::HeadlessPlatform platform{Options()};
  quill::CTextWin win{platform.fonts, platform.messageBox};
  quill::DCDC screen;
  explicit Window(int antiAlias) {
    screen.CreateDibSurface(1280, 720, 24);
    quill::TextWindowKeys keys;
    keys.AL = 100;
    keys.AT = 520;
    keys.AR = 1180;
    keys.AB = 700;
    win.EnumerateFonts();
    win.InitWindow(keys);
    quill::TextOptions chosen = win.Options();
    chosen.antiAlias = antiAlias;
    win.ChooseOptions(chosen, win.TextStyle());
    win.MovePen(200, 560);
  }
};

void BM_GlyphCached(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  // A cache as full as a long page leaves it, the glyph found at its front.
  for (unsigned c = 0; c < 400; ++c)
    w.win.DrawClearChar(w.screen, 0x889F + c, 0);
  w.win.DrawClearChar(w.screen, kKanji, 0);
  for (auto _ : state) {
    w.win.DrawClearChar(w.screen, kKanji, 0);
    benchmark::DoNotOptimize(w.screen.Bits());
  }
}

void BM_GlyphMiss(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.win.ClearGlyphCaches();
    w.win.DrawClearChar(w.screen, kKanji, 0);
    benchmark::DoNotOptimize(w.screen.Bits());
  }
}

// The bytes of one glyph box (24 rows of 24 pixels), copied row by row.
void BM_MemcpyGlyphBox(benchmark::State& state) {
  std::vector<std::uint8_t> src(1280 * 720 * 3, 1), dst(1280 * 720 * 3);
  for (auto _ : state) {
    for (int row = 0; row < 24; ++row)
      std::memcpy(dst.data() + row * 3840, src.data() + row * 3840, 24 * 3);
    benchmark::DoNotOptimize(dst.data());
  }
}

BENCHMARK(BM_GlyphCached)->Arg(0)->Arg(1);
BENCHMARK(BM_GlyphMiss)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyGlyphBox);

}  // namespace
