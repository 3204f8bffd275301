// The software mixer with six buffers playing at once (music, its cross-fading partner, voice,
// two effects, background voice). The figure that matters is the share of real time: mixing one
// second of output must cost well under 1% of a second. x_memcpy scales it by a plain copy of
// the six buffers' bytes for that second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/common/software_mixer.h"

namespace {

using quill::platform::PcmFormat;
using quill::platform::SoftwareMixer;
using quill::platform::SoundBuffer;
using quill::platform::SoundBufferKind;

constexpr int kRate = 44100;
constexpr std::size_t kChunk = 1024;

std::vector<std::unique_ptr<SoundBuffer>> SixBuffers(SoftwareMixer& mixer, int rate) {
  std::vector<std::unique_ptr<SoundBuffer>> buffers;
  for (int i = 0; i < 6; ++i) {
    const PcmFormat format{i == 2 ? 1 : 2, rate, 16};
    const std::uint32_t bytes = static_cast<std::uint32_t>(format.AverageBytesPerSecond() * 3);
    auto b = mixer.CreateBuffer(format, bytes, SoundBufferKind::Streaming);
    std::vector<std::uint8_t> noise(bytes);
    std::uint32_t x = 12345u + static_cast<std::uint32_t>(i);
    for (auto& byte : noise) {
      x = x * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(x >> 24);
    }
    b->Write(0, noise);
    b->SetVolume(-600 * i);
    b->Play(true);
    buffers.push_back(std::move(b));
  }
  return buffers;
}

void BM_MixSixBuffers(benchmark::State& state) {
  const int rate = state.range(0) == 0 ? kRate : 22050;
  SoftwareMixer mixer(kRate);
  auto buffers = SixBuffers(mixer, rate);
  std::vector<std::int16_t> out(kChunk * 2);
  const std::size_t chunksPerSecond = kRate / kChunk;
  // A copy of what the six buffers hold for one second, for the x_memcpy figure.
  const std::size_t secondBytes = static_cast<std::size_t>(rate) * 4 * 6;
  std::vector<std::uint8_t> from(secondBytes, 1), to(secondBytes);
  const auto copyStart = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    std::memcpy(to.data(), from.data(), secondBytes);
    benchmark::ClobberMemory();
  }
  const double copySeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - copyStart).count() / 20;
  for (auto _ : state) {
    for (std::size_t c = 0; c < chunksPerSecond; ++c) {
      mixer.Mix(out.data(), kChunk);
      benchmark::DoNotOptimize(out.data());
    }
  }
  const double audioSeconds = static_cast<double>(chunksPerSecond * kChunk) / kRate;
  state.counters["pct_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * audioSeconds / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["x_memcpy"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * copySeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(rate == kRate ? "at the output rate" : "22050 Hz, interpolated");
}
BENCHMARK(BM_MixSixBuffers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
