// The engine started on scripts given as assembler text (tools/kit/README.md), keyed by
// script number.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill::test {

struct ScriptGameOptions {
  std::string commandLine;
  int gameVariables = 20;    // "NV:"
  int globalVariables = 10;  // "GV:"
  int arrays = 5;            // "AV:"
  // Further keys of the system data, such as the message window's.
  std::vector<std::pair<std::string, std::int32_t>> keys;
  // The line-breaking records ("AH:", "AL:", "WC:" and their characters, Shift-JIS).
  std::array<std::string, 3> lineBreaking = {"AH:", "AL:", "WC:"};
  // Picture items ('b') by number.
  std::map<int, std::vector<std::uint8_t>> pictures;
  // The music-file ('h') and movie ('i') name lists, Shift-JIS.
  std::vector<std::string> musicFiles;
  std::vector<std::string> movieFiles;
  // Any other entries by letter and number (sound clips, streams).
  std::map<std::pair<char, int>, std::vector<std::uint8_t>> entries;
  bool soundDevice = true;
};

// The system keys of a message window from (100, 540) to (1180, 710) in a 24-dot font.
ScriptGameOptions MessageWindowKeys();

class ScriptGame {
 public:
  explicit ScriptGame(const std::map<int, std::string>& scripts, ScriptGameOptions options = {});

  MainExecutive& Engine() { return game.Engine(); }
  EngineDialogs& Dialogs() { return game.Dialogs(); }
  // Runs passes of the game loop; each steps at most one script line.
  void Run(int passes) { game.RunPasses(passes); }
  // The message boxes shown so far.
  const std::vector<platform::HeadlessMessageBox::Shown>& Boxes() {
    return game.Platform().messageBox.History();
  }

  TempDir folder;
  HeadlessGame game;
};

}  // namespace quill::test
