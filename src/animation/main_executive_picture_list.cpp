// Opcode 133: the picture-list screen opens over the current screen; the game loop feeds it
// until it closes, and the next tick writes its entry values back into their variables.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdOpenPictureList() {
  const PictureListScreen::Engine parts{&mode, &startup.RunningWord(), &lzw, &draw, &updateRects};
  pictureList.Open(parts, platform_.clock.TickCount(),
                   [this](std::int32_t variable) { return GetVariable(variable); });
}

}  // namespace quill
