// Back-buffer rectangles to present in this pass, front first; filled by every part that draws,
// emptied by the presentation.
#pragma once

#include <deque>

#include "platform/geometry.h"

namespace quill {

using Rect = platform::Rect;

class UpdateRectQueue {
 public:
  void Push(const Rect& r) { rects_.push_back(r); }
  bool Empty() const { return rects_.empty(); }
  std::size_t Size() const { return rects_.size(); }
  const Rect& Front() const { return rects_.front(); }
  void PopFront() { rects_.pop_front(); }
  void Clear() { rects_.clear(); }

 private:
  std::deque<Rect> rects_;
};

}  // namespace quill
