/*
 * Keeps one zeroed pixel block and a table of pointers into its rows.
 */
#include "graphics/screenshot_buffer.h"

#include <algorithm>

namespace quill {

void ScreenshotBuffer::Make(int width, int height) {
  if (!bytes_.empty())
    return;
  const std::size_t rowSize = static_cast<std::size_t>(std::max(width, 0)) * 3;
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 0));
  bytes_.assign(rowSize * rows, 0);
  rows_.assign(rows, nullptr);
  // With 3 rows, rows_[0] points at byte 2 * rowSize, the last row in memory.
  for (std::size_t i = 0; i < rows; ++i)
    rows_[rows - 1 - i] = bytes_.data() + i * rowSize;
}

void ScreenshotBuffer::Free() {
  bytes_ = {};
  rows_ = {};
}

}  // namespace quill
