// Sprites taken off by opcode 25 and put back by opcode 26. Each record keeps its picture, so a
// sprite comes back even after the picture cache let go of it.
#pragma once

#include <cstddef>
#include <vector>

#include "graphics/sprite_record.h"

namespace quill {

class CDraw;
class UpdateRectQueue;

class RemovedPictures {
 public:
  void Keep(const SpriteRecord& sprite) { sprites_.push_back(sprite); }
  bool Empty() const { return sprites_.empty(); }
  std::size_t Count() const { return sprites_.size(); }
  // Puts every kept sprite back on its layer, shown, then redraws each one's area and queues
  // its rectangle; none is kept afterwards.
  void PutBack(CDraw& draw, UpdateRectQueue& queue);

 private:
  std::vector<SpriteRecord> sprites_;
};

}  // namespace quill
