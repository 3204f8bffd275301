// Rectangle unions of the redraw bookkeeping, clamped to a limit.
#pragma once

#include "platform/geometry.h"

namespace quill {

using Rect = platform::Rect;

// Grows rect to include the edges, then clamps left and top to at least 0, right to at most
// maxWidth and bottom to at most maxHeight.
void UnionDirtyRect(Rect& rect, int left, int top, int right, int bottom, int maxWidth,
                    int maxHeight);
// result = the rectangle spanning a and b, clamped the same way. Empty rectangles take part like
// any other, so a union with (0, 0, 0, 0) reaches the origin.
void UnionClipRect(Rect& result, const Rect& a, const Rect& b, int maxWidth, int maxHeight);

}  // namespace quill
