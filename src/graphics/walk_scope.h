// The walks over the display list that erase: the entries they visit, and the mark of a walk
// running, so that the erasures are remembered until the outermost walk ends.
#pragma once

#include <vector>

#include "graphics/sprite_record.h"

namespace quill {

// An entry of a display-list walk, as it stood when the walk began.
struct DisplayWalkEntry {
  DisplayList::iterator it;
  const SpriteRecord* record;
};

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
