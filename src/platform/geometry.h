// Rectangles with exclusive right and bottom edges, as every drawing service takes them.
#pragma once

#include <algorithm>

namespace quill::platform {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  // Empty or negative rectangles draw nothing.
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const Rect&) const = default;
};

// Union that ignores empty rectangles, like UnionRect.
constexpr Rect UnionRect(const Rect& a, const Rect& b) {
  if (a.IsEmpty())
    return b.IsEmpty() ? Rect{} : b;
  if (b.IsEmpty())
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

constexpr Rect IntersectRect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? Rect{} : r;
}

// Puts the edges in order (left <= right, top <= bottom).
constexpr Rect NormalizeRect(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace quill::platform
