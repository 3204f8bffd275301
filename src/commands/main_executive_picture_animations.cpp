// Picture-sequence animations on the engine's side: the commands that register and release
// them (opcodes 20 and 27).
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdShowPictureAnimation() {
  for (int i = 0; i < 4; ++i)
    cursor.ReadNumberArg("");
  const auto& a = operands.numberArgs;
  draw.ShowPictureAnimation(lzw, a[0], a[1], a[2], a[3]);
}

void MainExecutive::CmdRemovePictureAnimation() {
  cursor.ReadNumberArg("");
  draw.RemovePictureAnimation(lzw, operands.numberArgs[0], updateRects);
}

}  // namespace quill
