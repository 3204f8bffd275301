// Opcode 149: the capture buffer of the screen size made (0) or freed (1).
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdScreenshotBuffer() {
  const std::int32_t v = cursor.ReadValueArg("");
  if (v == 0)
    screenshotBuffer.Make(draw.Width(), draw.Height());
  else if (v == 1)
    screenshotBuffer.Free();
}

}  // namespace quill
