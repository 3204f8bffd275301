/*
 * Takes the outermost edge on each side, then clamps it to the limit.
 */
#include "base/dirty_rects.h"

#include <algorithm>

namespace quill {

void UnionDirtyRect(Rect& rect, int left, int top, int right, int bottom, int maxWidth,
                    int maxHeight) {
  rect.left = std::max(std::min(rect.left, left), 0);
  rect.top = std::max(std::min(rect.top, top), 0);
  rect.right = std::min(std::max(rect.right, right), maxWidth);
  rect.bottom = std::min(std::max(rect.bottom, bottom), maxHeight);
}

void UnionClipRect(Rect& result, const Rect& a, const Rect& b, int maxWidth, int maxHeight) {
  // Copying a first lets result be a itself, as in RegionList::Add; b is read afterwards, so it
  // must be another object.
  result = a;
  UnionDirtyRect(result, b.left, b.top, b.right, b.bottom, maxWidth, maxHeight);
}

}  // namespace quill
