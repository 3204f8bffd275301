// A media file opened from a path, as a music file or a movie beside the game is: the input is
// written to a file of a folder of its own, opened by the media graph (FFmpeg with the file
// protocol alone, and no file the data names) and played for its first three seconds by the
// clock, its pictures drawn over a small window and its sound mixed; then it is rewound and
// played a moment more, as a looping music file is.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/common/ffmpeg_media.h"
#include "platform/common/window_surface.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/headless_sound.h"

namespace {

using namespace quill::platform;

struct Bench {
  Bench() {
    char folder[] = "/tmp/quill-media-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
      std::abort();
    this->folder = folder;
    path = this->folder + "/media";
    surface.Resize(64, 48);
  }
  ~Bench() {
    std::remove(path.c_str());
    rmdir(folder.c_str());
  }
  std::string folder;
  std::string path;
  HeadlessClock clock;
  HeadlessMediaClock mediaClock{clock};
  WindowSurface surface;
  HeadlessSound sound;
  FfmpegMediaService service{mediaClock, surface, sound};
};

constexpr int kStepMs = 40;
constexpr int kPlayMs = 3000;

void Play(Bench& b, MediaGraph& graph, int ms) {
  for (int t = 0; t < ms; t += kStepMs) {
    b.clock.Advance(kStepMs);
    MediaTime current = 0, stop = 0;
    if (!graph.GetPositions(&current, &stop) || current == stop)
      return;
    b.sound.RenderMs(kStepMs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Bench b;
  {
    std::FILE* file = std::fopen(b.path.c_str(), "wb");
    if (file == nullptr)
      std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
      std::abort();
    std::fclose(file);
  }
  std::unique_ptr<MediaGraph> graph = b.service.CreateGraph();
  if (graph->RenderFile(b.path) != 0)
    return 0;
  graph->SetVideoWindow({0, 0, 64, 48});
  graph->Run();
  Play(b, *graph, kPlayMs);
  graph->SetPositions(0, 0, true);
  graph->Run();
  Play(b, *graph, 200);
  graph->Stop();
  graph->HideVideo();
  return 0;
}
