#include "graphics/removed_pictures.h"

#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {

void RemovedPictures::PutBack(CDraw& draw, UpdateRectQueue& queue) {
  // All go back before any is drawn, so that overlapping ones are drawn in their layer order.
  for (const SpriteRecord& r : sprites_) {
    r.PlacePicture();
    SpriteRecord back = r;
    back.shown = 1;
    draw.PutSpriteBack(back);
  }
  for (const SpriteRecord& r : sprites_) {
    if (!r.picture)
      continue;
    const Rect area = r.picture->rect.AsRect();
    draw.RedrawPictureArea(*r.picture);
    queue.Push(area);
  }
  sprites_.clear();
}

}  // namespace quill
