// The sprites of the number displays are found by the picture they show: their picture numbers
// are made up from the position and may equal another display's or an archive picture's.
#include "graphics/c_draw.h"

namespace quill {

void CDraw::EraseSpriteShowing(const CPicture* picture) {
  if (picture == nullptr)
    return;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.picture.get() == picture) {
      EraseEntry(it);
      return;
    }
  }
}

int CDraw::RemoveSpriteShowing(const CPicture& picture) {
  SetClipFromPicture(picture);
  return EraseAndRedrawClip([&](const SpriteRecord& r) { return r.picture.get() == &picture; });
}

}  // namespace quill
