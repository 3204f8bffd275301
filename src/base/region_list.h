// The hit test of clickable things: rectangles in item order with their bounding rectangle; a
// point is answered with the index of the first rectangle that holds it.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace quill {

class RegionList {
 public:
  RegionList() = default;

  void Clear();
  void Add(const platform::Rect& r);
  // Index of the first rectangle holding (x, y) (right and bottom edges excluded), else -1.
  int HitTest(int x, int y) const;

  std::vector<platform::Rect> rects;
  // Spans every rectangle; starts empty at the origin and is held to 0..9999.
  platform::Rect bounds{};
};

}  // namespace quill
