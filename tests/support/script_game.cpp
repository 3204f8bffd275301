/*
 * Turns scripts and options into a game folder and starts the headless engine on it. WriteGame
 * fills a KitGame and writes it out, and the folder path it returns goes straight into the
 * construction of the game. The constructor then checks that the engine really came up.
 */
#include "support/script_game.h"

#include <gtest/gtest.h>

#include "support/kit_game.h"

namespace quill::test {
namespace {

std::string WriteGame(TempDir& dir, const std::map<int, std::string>& scripts,
                      const ScriptGameOptions& options) {
  KitGame kit;
  kit.system.keys.push_back({"NV:", options.gameVariables});
  kit.system.keys.push_back({"GV:", options.globalVariables});
  kit.system.keys.push_back({"AV:", options.arrays});
  // The caller's keys are appended after the ones set here and in KitGame's constructor; nothing
  // removes an earlier key of the same name.
  kit.system.keys.insert(kit.system.keys.end(), options.keys.begin(), options.keys.end());
  kit.system.lineBreaking = options.lineBreaking;
  for (const auto& [n, bytes] : options.pictures)
    kit.archives.Add('b', static_cast<std::uint32_t>(n), bytes);
  for (std::size_t i = 0; i < options.musicFiles.size(); ++i) {
    const std::string& name = options.musicFiles[i];
    // The item's bytes are the file name itself, without a terminating zero, and its number is the
    // position in the list, from 0.
    kit.archives.Add('h', static_cast<std::uint32_t>(i), {name.begin(), name.end()});
  }
  for (std::size_t i = 0; i < options.movieFiles.size(); ++i) {
    const std::string& name = options.movieFiles[i];
    kit.archives.Add('i', static_cast<std::uint32_t>(i), {name.begin(), name.end()});
  }
  for (const auto& [key, bytes] : options.entries)
    kit.archives.Add(key.first, static_cast<std::uint32_t>(key.second), bytes);
  // An empty map leaves KitGame's empty script 0 in place, so the game still has a start script.
  kit.scripts = scripts;
  kit.Write(dir.Str());
  return dir.Str();
}

platform::HeadlessOptions WithSoundDevice(bool soundDevice) {
  platform::HeadlessOptions o;
  o.soundDevice = soundDevice;
  return o;
}

}  // namespace

// The folder member must be constructed before game, because WriteGame writes into it while game's
// arguments are evaluated.
ScriptGame::ScriptGame(const std::map<int, std::string>& scripts, ScriptGameOptions options)
    : game(WriteGame(folder, scripts, options), WithSoundDevice(options.soundDevice)) {
  EXPECT_TRUE(game.StartUp(options.commandLine));
  // Checked besides StartUp's result, so a start that leaves the engine uninitialised fails here
  // and not later in the test.
  EXPECT_EQ(game.Engine().startup.Initialised(), 1);
}

ScriptGameOptions MessageWindowKeys() {
  ScriptGameOptions o;
  o.keys = {{"F:", 24},    {"N:", 1},    {"X:", 0}, {"Y:", 6},   {"AL:", 100}, {"AT:", 540},
            {"AR:", 1180}, {"AB:", 710}, {"M:", 4}, {"FR:", 20}, {"FG:", 20},  {"FB:", 60}};
  return o;
}

}  // namespace quill::test
