#include "script/main_executive.h"

namespace quill {

void MainExecutive::CreateBackBuffer(int width, int height, int layers) {
  if (!draw.CreateSurface(width, height, 0, layers)) {
    throw ScriptException::Format(
        "screen size %dx%d cannot be drawn: width and height must be multiples of 8 from 8 to %d",
        width, height, CDraw::kMaxScreenSide);
  }
}

}  // namespace quill
