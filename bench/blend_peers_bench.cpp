// The blended full-screen blit as two common libraries do it, beside the compositor's own
// (BM_BlitAlphaFullScreen/threads:1 in blit_bench.cpp): pixman composites a premultiplied 32-bit
// picture over a 32-bit one, SDL blends a 32-bit surface with alpha onto a 24-bit one like the
// compositor's frame buffer. Every pixel has its own alpha. Each reports x_memcpy against the same
// 24-bit frame's bytes, so the three figures compare within one run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "memcpy_ratio.h"

namespace {

using namespace quill::bench;

// A kW × kH 32-bit picture, premultiplied or not, of varied colours and alphas.
std::vector<std::uint32_t> Argb(bool premultiplied) {
  std::vector<std::uint32_t> pixels(std::size_t{kW} * kH);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t a = (i + 2) & 0xFF;
    std::uint32_t c[3];
    for (std::uint32_t k = 0; k < 3; ++k) {
      c[k] = static_cast<std::uint32_t>((3 * i + k) * 7 + 2) & 0xFF;
      if (premultiplied)
        c[k] = c[k] * a / 255;
    }
    pixels[i] = a << 24 | c[0] << 16 | c[1] << 8 | c[2];
  }
  return pixels;
}

struct PixmanImage {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImagePtr = std::unique_ptr<pixman_image_t, PixmanImage>;

void BM_PeerPixmanOverOnto32Bit(benchmark::State& state) {
  std::vector<std::uint32_t> from = Argb(true);
  std::vector<std::uint32_t> to(from.size(), 0xFF102030);
  const PixmanImagePtr src(pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, from.data(), kW * 4));
  const PixmanImagePtr dst(pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, to.data(), kW * 4));
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, kW,
                             kH);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  ratio.Report();
}

struct SdlSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurface>;

void BM_PeerSdlBlendOnto24Bit(benchmark::State& state) {
  std::vector<std::uint32_t> from = Argb(false);
  const SdlSurfacePtr src(SDL_CreateRGBSurfaceWithFormatFrom(from.data(), kW, kH, 32, kW * 4,
                                                             SDL_PIXELFORMAT_ARGB8888));
  const SdlSurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 24, SDL_PIXELFORMAT_RGB24));
  if (!src || !dst) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
  SDL_FillRect(dst.get(), nullptr, SDL_MapRGB(dst->format, 0x10, 0x20, 0x30));
  MemcpyRatio ratio(state, kFrameBytes);
  for (auto _ : state) {
    SDL_Rect at{0, 0, kW, kH};
    SDL_BlitSurface(src.get(), nullptr, dst.get(), &at);
    benchmark::DoNotOptimize(dst->pixels);
    benchmark::ClobberMemory();
  }
  ratio.Report();
}

BENCHMARK(BM_PeerPixmanOverOnto32Bit)->UseRealTime();
BENCHMARK(BM_PeerSdlBlendOnto24Bit)->UseRealTime();

}  // namespace
