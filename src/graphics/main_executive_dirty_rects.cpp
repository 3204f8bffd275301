// The executive's side of the dirty rectangles: what any part drew is queued for presentation.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::AddDirtyRect(int x, int y, int width, int height) {
  updateRects.Push({x, y, x + width, y + height});
}

void MainExecutive::QueueDirtyRect(const Rect& rect) {
  updateRects.Push(rect);
}

}  // namespace quill
