// Marks a display-list walk that erases as running, so that the erasures are remembered until
// the outermost walk ends.
#pragma once

#include <vector>

#include "graphics/sprite_record.h"

namespace quill {

class WalkScope {
 public:
  WalkScope(int& depth, std::vector<const SpriteRecord*>& erased) : depth_(depth), erased_(erased) {
    ++depth_;
  }
  ~WalkScope() {
    if (--depth_ == 0)
      erased_.clear();
  }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  int& depth_;
  std::vector<const SpriteRecord*>& erased_;
};

}  // namespace quill
