// One 1280×720 movie frame decoded, converted and drawn over the game area, as a movie's pass
// does. The budget is a quarter of a frame's time at 30 frames per second (8.3 ms) on one core;
// share_of_frame is the time per frame over 1/30 s. x_memcpy scales it by a copy of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/media_writer.h"
#include "memcpy_ratio.h"
#include "platform/common/media_decoder.h"
#include "platform/common/window_surface.h"

namespace {

using quill::platform::MediaDecoder;

void BM_MovieFrame1280x720(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "quill_bench_movie.mpg").string();
  std::string error;
  if (!quill::kit::WriteMovie(
          path, {.width = 1280, .height = 720, .fps = 30, .frames = 60, .toneHz = 440}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  MediaDecoder decoder;
  quill::platform::WindowSurface surface;
  surface.Resize(quill::bench::kW, quill::bench::kH);
  surface.ShowOverlay({0, 0, quill::bench::kW, quill::bench::kH});
  std::vector<std::uint8_t> scaled(quill::bench::kFrameBytes);
  if (!decoder.OpenFile(path)) {
    state.SkipWithError("the movie does not open");
    return;
  }
  quill::bench::MemcpyRatio ratio(state, quill::bench::kFrameBytes);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The next picture (its sound decoded on the way), from the start again at the end.
    MediaDecoder::Output out;
    while ((out = decoder.DecodeNext()) != MediaDecoder::Output::Video) {
      if (out == MediaDecoder::Output::End)
        decoder.Rewind();
    }
    const auto frame = decoder.HoldVideoFrame();
    decoder.ScaleFrame(*frame, quill::bench::kW, quill::bench::kH, scaled.data(),
                       std::size_t{quill::bench::kW} * 3);
    surface.DrawOverlay(scaled.data(), std::size_t{quill::bench::kW} * 3);
    benchmark::DoNotOptimize(surface.Pixels());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ratio.Report();
  state.counters["share_of_frame"] =
      state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) * 30.0 : 0.0;
  std::filesystem::remove(path);
}
BENCHMARK(BM_MovieFrame1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
