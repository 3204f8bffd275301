// Save images as the engine loads them: the input is put in the image buffer of the demo game,
// started once per process and played to its first page, and applied (checked whole first,
// refused when it does not fit), then the engine runs a few passes on what was loaded. The same
// bytes are also a slot file that the slot scan reads.
// The seeds are real slots of the demo: its first page whole, and slots at its popup, its list
// of rows and its resting place without their thumbnails (written by
// QUILL_WRITE_SAVE_SEEDS=fuzz/corpus/save_image_fuzz quill_tests --gtest_filter='Shards/*Shard0').
// The thumbnail is pixels that only the slot list shows, and most of a whole slot: mutations go
// to what follows it, so that the inputs the engine loads differ in their numbers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/game_build.h"
#include "platform/headless/headless_platform.h"
#include "shell/quill_app.h"

namespace {

struct Game {
  std::filesystem::path folder;
  std::unique_ptr<quill::platform::HeadlessPlatform> platform;
  std::unique_ptr<quill::CQuillApp> app;

  Game() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-image-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      std::abort();
    folder = pattern;
    std::string error;
    if (!quill::kit::BuildGame(QUILL_DEMO_SOURCE_DIR, folder, error))
      std::abort();
    quill::platform::HeadlessOptions options;
    options.exeFolder = folder.string();
    platform = std::make_unique<quill::platform::HeadlessPlatform>(options);
    app = std::make_unique<quill::CQuillApp>(platform->Services());
    if (!app->StartUp({}))
      std::abort();
    Passes(80);
    // The image of the demo's first page, the seed of the corpus (fuzz/corpus/save_image_fuzz).
    if (const char* seed = std::getenv("QUILL_WRITE_SEED")) {
      quill::MainExecutive& engine = app->Engine();
      engine.savedGames.BuildImage();
      const quill::ByteBuffer& image = engine.savedGames.Image();
      std::ofstream out(seed, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(image.data()), image.size());
    }
  }
  ~Game() {
    app.reset();
    platform.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      platform->clock.Advance(20);
      app->RunPass();
    }
  }
};

// The demo is built and started once, before the first input: under a loaded machine that takes
// longer than one input may.
Game& TheGame() {
  static Game game;
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheGame();
  return 0;
}

// fontconfig loses a few bytes while it parses its configuration, once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in eight takes the whole input; the others what follows the thumbnail, a blob
// at offset 4.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::size_t head = 0;
  if (size >= 8) {
    const std::uint32_t n =
        data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<std::uint32_t>(data[7]) << 24);
    head = n <= size - 8 ? 8 + n : 0;
  }
  if (seed % 8 == 0 || head == 0 || head >= size || head >= maxSize)
    return LLVMFuzzerMutate(data, size, maxSize);
  return head + LLVMFuzzerMutate(data + head, size - head, maxSize - head);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = TheGame();
  quill::MainExecutive& engine = game.app->Engine();
  {
    std::ofstream out(engine.startup.SaveFolder() + "/save00.dat",
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine.savedGames.ScanSlots();

  engine.savedGames.SetImage({data, size});
  if (engine.ApplySaveImage())
    game.Passes(3);
  // A stopped engine (a script error after the load) and refused images start the next run
  // from a quiet queue.
  engine.startup.SetRunning(1);
  game.platform->window.Queue().Clear();
  game.platform->messageBox.ClearHistory();
  return 0;
}
