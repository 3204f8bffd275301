// Opcode 149: a capture buffer of the screen size, 8-bit RGB rows listed from the bottom row up,
// made (0) or freed (1).
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdScreenshotBuffer() {
  const std::int32_t v = ReadValueArg("");
  if (v == 0) {
    if (!screenshotBuffer.empty())
      return;
    const std::size_t rowSize = static_cast<std::size_t>(draw.screenWidth) * 3;
    const std::size_t height = static_cast<std::size_t>(draw.screenHeight);
    screenshotBuffer.assign(rowSize * height, 0);
    screenshotRows.assign(height, nullptr);
    for (std::size_t i = 0; i < height; ++i)
      screenshotRows[height - 1 - i] = screenshotBuffer.data() + i * rowSize;
  } else if (v == 1) {
    screenshotBuffer = {};
    screenshotRows = {};
  }
}

}  // namespace quill
