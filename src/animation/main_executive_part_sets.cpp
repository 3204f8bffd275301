// Opcode 33: the current part set's pictures come off the screen and the part set is emptied.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdClearPartSet() {
  clickableMaps.ClearPartSet(draw, lzw, updateRects);
}

}  // namespace quill
