// Save images as the engine loads them: the input is put in the image buffer of the demo game,
// started once per process and played to its first page, and applied (checked whole first,
// refused when it does not fit), then the engine runs a few passes on what was loaded. The same
// bytes are also a slot file that the slot scan reads. The demo is built here with its large
// pictures and its font made small, so that the pictures each load decodes again and the page
// it draws again cost little: the demo's slots load into it as they stand.
// The seeds are real slots of the demo: its first page whole, and slots at its popup, its list
// of rows and its resting place without their thumbnails (written by
// QUILL_WRITE_SAVE_SEEDS=fuzz/corpus/save_image_fuzz quill_tests --gtest_filter='Shards/*Shard0').
// The thumbnail is pixels that only the slot list shows, and most of a whole slot: mutations go
// to what follows it, so that the inputs the engine loads differ in their numbers. The other
// inputs of the corpus, a minimised set of what runs found, are kept without their thumbnails
// too (a length of 0 in place of the thumbnail's, its bytes left out).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kit/file_io.h"
#include "kit/game_build.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "save/save_image.h"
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
    const std::filesystem::path source = folder / "source";
    std::filesystem::copy(QUILL_DEMO_SOURCE_DIR, source, std::filesystem::copy_options::recursive);
    ShrinkPictures(source / "pictures");
    SmallFont(source / "system.txt");
    std::string error;
    if (!quill::kit::BuildGame(source, folder, error))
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

  // Each load frees the picture cache and decodes the scene's pictures again; at full size
  // (backgrounds, previews, rule and character) that decoding, instrumented, took half of every
  // input. The fuzzer looks at the numbers of a slot, not at pixels: the large pictures are
  // built at an eighth of their width and height, every eighth pixel of every eighth row.
  static void ShrinkPictures(const std::filesystem::path& pictures) {
    constexpr int kLarge = 100000;
    constexpr int kStep = 8;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
      if (entry.path().extension() != ".png")
        continue;
      const std::optional<std::vector<std::uint8_t>> png =
          quill::kit::ReadFile(entry.path().string());
      if (!png)
        std::abort();
      const std::optional<quill::kit::RgbaImage> full = quill::kit::ReadPng(*png);
      if (!full)
        std::abort();
      if (full->width * full->height < kLarge)
        continue;
      quill::kit::RgbaImage small;
      small.width = full->width / kStep;
      small.height = full->height / kStep;
      for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
          const auto at = 4 * (static_cast<std::size_t>(y * kStep) * full->width + x * kStep);
          small.rgba.insert(small.rgba.end(), full->rgba.begin() + at, full->rgba.begin() + at + 4);
        }
      }
      if (!quill::kit::WriteFile(entry.path().string(), quill::kit::WritePng(small, true)))
        std::abort();
    }
  }

  // Every load draws the page again, glyph by glyph: the font is built a sixth of the demo's
  // height, so that each glyph has a thirty-sixth of the pixels.
  static void SmallFont(const std::filesystem::path& system) {
    std::ifstream in(system, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\nkey F: ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
      std::abort();
    const std::size_t end = text.find('\n', at + key.size());
    text.replace(at + key.size(), end - at - key.size(), "6");
    std::ofstream(system, std::ios::binary | std::ios::trunc) << text;
  }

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

// Where a number of the image may begin: in a blob picked by seed, a multiple of four bytes
// from where its numbers start (in the executive's blob, after its stamp and its two lines).
static std::size_t NumberOffset(std::span<const std::uint8_t> image, unsigned int seed) {
  const std::optional<quill::SaveImageParts> parts = quill::SplitSaveImage(image);
  if (!parts)
    return image.size();
  const unsigned int b = seed % quill::kSaveImageBlobCount;
  const std::span<const std::uint8_t> blob = parts->blobs[b];
  const auto at = [&](std::size_t i) -> std::size_t {
    if (i + 4 > blob.size())
      return blob.size();
    return blob[i] | (blob[i + 1] << 8) | (blob[i + 2] << 16) |
           (static_cast<std::uint32_t>(blob[i + 3]) << 24);
  };
  std::size_t numbers = 0;
  if (b == quill::kExecutiveBlob) {
    numbers = 4 + at(0);
    numbers += 8 + at(numbers + 4);
    numbers += 4 + at(numbers);
  }
  if (numbers >= blob.size() || blob.size() - numbers < 4)
    return image.size();
  const std::size_t k = (seed / 16) % ((blob.size() - numbers) / 4);
  return static_cast<std::size_t>(blob.data() - image.data()) + numbers + 4 * k;
}

// One mutation in eight takes the whole input; the others what follows the thumbnail, a blob
// at offset 4. One in four of those sets four bytes there to a number at or near the int
// limits at the place of one of its numbers, as a damaged number of a slot reads: the fields of
// a slot are a few thousand, and the general mutations seldom give one of them such a value.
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
  if (seed % 4 == 1) {
    constexpr std::uint32_t kLimits[] = {0x80000000u, 0x80000001u, 0x7FFFFFFFu,
                                         0x7FFFFFFEu, 0xC0000000u, 0x40000000u};
    const std::uint32_t v = kLimits[(seed / 4) % std::size(kLimits)];
    const std::size_t at = NumberOffset({data, size}, seed / 32);
    if (at + 4 <= size) {
      for (std::size_t i = 0; i < 4; ++i)
        data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
      return size;
    }
  }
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
