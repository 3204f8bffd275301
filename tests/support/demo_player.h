// The demo, built from its sources by the kit and started on the headless backend, with the
// moves of a player: clicks on pages, list items and map buttons, in 20 ms passes of the
// virtual clock. Each pass first mixes the 20 ms of sound it stands for, as a device plays on
// while the game waits, so voices end and fades are heard in time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill::test {

class DemoPlayer {
 public:
  static constexpr std::uint32_t kPassMs = 20;
  // The demo's maps: the buttons at its end and those of the resting place half-way.
  static constexpr int kEndMap = 0;
  static constexpr int kRestMap = 1;
  // The buttons of both maps, in the order of their map files; the resting place adds "go on".
  enum Button { kQuickSave, kQuickLoad, kSave, kLoad, kGoOn };

  DemoPlayer();
  // A fresh engine on the demo a player before built into builtGame (its saves beside it).
  explicit DemoPlayer(const std::string& builtGame);

  MainExecutive& E() { return game->Engine(); }
  platform::HeadlessPlatform& Platform() { return game->Platform(); }

  void Run(int passes);
  // Runs the passes of ms (whole passes, at least one) and gives what the mixer played meanwhile
  // (interleaved stereo).
  std::vector<std::int16_t> Listen(std::uint32_t ms);
  void Click(int x, int y);
  // Clicks the middle of the open list's item i.
  void ClickChoice(int i);
  // Clicks the middle of the open map's button.
  void ClickButton(Button b);
  // The number of the open map, or -1.
  int OpenMap();

  // Plays on until done() holds: clicks each page that waits, answers each list that opens with
  // the next of picks (the first item when none are left) and leaves the resting place by its
  // "go on" button. False when the passes ran out first.
  bool PlayUntil(const std::function<bool()>& done, std::deque<int>& picks, int passes = 6000);
  bool PlayUntil(const std::function<bool()>& done) {
    std::deque<int> none;
    return PlayUntil(done, none);
  }
  // Plays on until the page waits for a click (or a list or map waits).
  bool PlayToWait();

  std::string Sjis(const char* utf8) { return E().Platform().codec.Utf8ToSjis(utf8); }
  // The page text starts with the text of utf8.
  bool PageStartsWith(const char* utf8);

  TempDir out;
  std::unique_ptr<HeadlessGame> game;

 private:
  // One pass: the mix of its time, after the streams' workers have written what is due, then
  // the pass itself. The samples mixed are appended to heard when it is given.
  void Pass(std::vector<std::int16_t>* heard = nullptr);
};

}  // namespace quill::test
