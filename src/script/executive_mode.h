// The engine mode: it selects the window-message handler and what the game loop runs.
#pragma once

namespace quill {

enum ExecutiveMode : int {
  ModeNormal = 0,       // the script runs; normal input
  ModeChoice = 1,       // a choice window or a clickable map waits for a pick
  ModeSystem = 2,       // the save/load screen
  ModeSequence = 3,     // a scripted action sequence; the loop runs the sequence step
  ModePictureList = 4,  // the picture-list screen
};

}  // namespace quill
