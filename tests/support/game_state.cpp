/*
 * StateOf copies values out of the engine's drawing, text, script and variable parts, so a state
 * stays as it was while the game runs on. ExpectSame then checks two such copies field by field.
 */
#include "support/game_state.h"

#include <gtest/gtest.h>

namespace quill::test {

GameState StateOf(MainExecutive& e) {
  GameState s;
  // Three bytes a pixel with no gap between rows: 1280×720 gives 2,764,800 bytes.
  const auto bytes = static_cast<std::size_t>(e.draw.Width()) * e.draw.Height() * 3;
  s.screen.assign(e.draw.Bits(), e.draw.Bits() + bytes);
  s.page = e.textWin.PageText();
  s.script = e.cursor.ScriptNumber();
  s.line = e.cursor.Lines().lineIndex;
  s.mode = e.Mode();
  s.variables = e.variables.GameBank();
  s.frames = e.cursor.Calls().size();
  for (const auto& set : e.draw.Animations().sets)
    s.shownSets.push_back(set->shownFlag);
  s.sprites = e.draw.Sprites().size();
  s.caption = e.savedGames.SceneCaption();
  s.choiceListOpen = e.choiceList.Flag();
  return s;
}

void ExpectSame(const GameState& a, const GameState& b) {
  // Compared inside EXPECT_TRUE so that a failure prints this short message and not the contents
  // of the pixel vectors.
  EXPECT_TRUE(a.screen == b.screen) << "the screen differs";
  EXPECT_EQ(a.page, b.page);
  EXPECT_EQ(a.script, b.script);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.variables, b.variables);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.shownSets, b.shownSets);
  EXPECT_EQ(a.sprites, b.sprites);
  EXPECT_EQ(a.caption, b.caption);
  EXPECT_EQ(a.choiceListOpen, b.choiceListOpen);
}

}  // namespace quill::test
