// The global save file as the engine reads it at start-up: the input is "gsave00.dat" in the
// save folder of an engine started once per process on a small kit-built game with global
// variables, seen-picture flags and two scripts' read marks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/archive_writer.h"
#include "kit/script_assembler.h"
#include "kit/system_file.h"
#include "platform/headless/headless_platform.h"
#include "shell/quill_app.h"

namespace {

struct Game {
  std::filesystem::path folder;
  std::unique_ptr<quill::platform::HeadlessPlatform> platform;
  std::unique_ptr<quill::CQuillApp> app;
  std::string savePath;

  Game() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-gsave-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      std::abort();
    folder = pattern;
    WriteGame();
    quill::platform::HeadlessOptions options;
    options.exeFolder = folder.string();
    platform = std::make_unique<quill::platform::HeadlessPlatform>(options);
    app = std::make_unique<quill::CQuillApp>(platform->Services());
    if (!app->StartUp({}))
      std::abort();
    savePath = app->Engine().startup.SaveFolder() + "/gsave00.dat";
  }
  ~Game() {
    app.reset();
    platform.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void WriteGame() const {
    quill::kit::SystemFileSource system;
    system.caption = "Quill Fuzz";
    system.keys = {{"W:", 320}, {"H:", 200}, {"L:", 4}, {"VR:", 7}, {"GV:", 3}, {"BV:", 10}};
    std::vector<std::uint8_t> systemFile;
    std::string error;
    if (!quill::kit::WriteSystemFile(system, systemFile, error))
      std::abort();
    quill::kit::GameArchiveWriter archives;
    for (const auto& [number, source] :
         {std::pair<int, const char*>{0, "SaveGlobal\nCallScript 1\n"}, {1, "> text\n"}}) {
      const quill::kit::AssembledScript script = quill::kit::AssembleScript(source);
      if (!script.ok)
        std::abort();
      archives.Add('a', static_cast<std::uint32_t>(number), script.bytes);
    }
    archives.SetSystemFile(std::move(systemFile));
    if (!archives.Write(folder.string(), error))
      std::abort();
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game& game = TheGame();
  // Each input is read alone: no backup of an earlier one to fall back on, and no file that an
  // earlier one left moved aside.
  std::error_code ignored;
  std::filesystem::remove(game.savePath + ".bak", ignored);
  std::filesystem::remove(game.savePath + ".damaged", ignored);
  {
    std::ofstream out(game.savePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  quill::MainExecutive& engine = game.app->Engine();
  engine.globalSave.Read();
  // What a read file leaves is written back the way the engine does at its next script call.
  engine.SaveGlobalData();
  // The box that tells of a damaged file is cleared with the queue for the next run.
  game.platform->window.Queue().Clear();
  game.platform->messageBox.ClearHistory();
  return 0;
}
