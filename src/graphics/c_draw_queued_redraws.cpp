// Redraws after a single picture changed: the area under it drawn again from the display list,
// the message window over it when the caller asks, and the area queued for presentation.
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {

void CDraw::RedrawAndQueue(const CPicture& picture, UpdateRectQueue& queue,
                           const DrawOver& drawOver) {
  const Rect before = picture.rect.AsRect();
  RedrawPictureArea(picture);
  if (drawOver)
    drawOver();
  queue.Push(before);
}

int CDraw::RemovePictureAndQueue(const CPicture& picture, UpdateRectQueue& queue,
                                 const DrawOver& drawOver) {
  const int layer = RemovePictureAt(picture);
  RedrawAndQueue(picture, queue, drawOver);
  return layer;
}

int CDraw::RemoveSpriteAndQueue(const SpriteRecord& sprite, LZW& lzw, UpdateRectQueue& queue,
                                const DrawOver& drawOver) {
  if (!sprite.picture)
    return -1;
  const int layer = RemoveSprite(sprite, lzw);
  // The area the removal redrew, taken before the window's redraw moves the clip.
  const Rect area = clipRect;
  if (drawOver)
    drawOver();
  queue.Push(area);
  return layer;
}

}  // namespace quill
