/*
 * Asks the drawing surface for a back buffer and turns a refused size into a script exception that
 * states the limits.
 */
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CreateBackBuffer(int width, int height, int layers) {
  if (!draw.CreateSurface(width, height, 0, layers)) {
    throw ScriptException::Format(
        "screen size %dx%d cannot be drawn: the width must be a multiple of 4, and both sides "
        "from 1 to %d",
        width, height, CDraw::kMaxScreenSide);
  }
}

}  // namespace quill
