// What a player sees and keeps of a running game, taken whole to compare a game before a save
// with the game a load brings back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/main_executive.h"

namespace quill::test {

struct GameState {
  std::vector<std::uint8_t> screen;
  std::string page;
  int script = 0;
  int line = 0;
  ExecutiveMode mode = ModeNormal;
  VariableBank variables;
  std::size_t frames = 0;
  std::vector<int> shownSets;
  std::size_t sprites = 0;
  std::string caption;
  int choiceListOpen = 0;

  bool operator==(const GameState&) const = default;
};

GameState StateOf(MainExecutive& e);
// Each part compared on its own, so a failure names the part that differs.
void ExpectSame(const GameState& a, const GameState& b);

}  // namespace quill::test
