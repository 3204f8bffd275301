/*
 * Tests a point against the bounds first and scans the rectangles only on a hit, so Add keeps both
 * in step.
 */
#include "base/region_list.h"

#include "base/dirty_rects.h"

namespace quill {
namespace {

constexpr int kBoundsLimit = 9999;

bool Holds(const platform::Rect& r, int x, int y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

}  // namespace

void RegionList::Clear() {
  bounds = {};
  rects.clear();
}

void RegionList::Add(const platform::Rect& r) {
  // After Clear, adding (100, 50, 200, 80) gives bounds (0, 0, 200, 80).
  UnionClipRect(bounds, bounds, r, kBoundsLimit, kBoundsLimit);
  rects.push_back(r);
}

int RegionList::HitTest(int x, int y) const {
  if (!Holds(bounds, x, y))
    return -1;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (Holds(rects[i], x, y))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace quill
