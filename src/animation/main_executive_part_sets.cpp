// Opcode 33: the current part set's pictures come off the screen and the part set is emptied.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdClearPartSet() {
  for (const std::int32_t p : currentPartSet.pictures) {
    const SpriteRecord sprite = draw.FindSprite(p, kNoOwner);
    if (sprite.picture == nullptr)
      continue;
    sprite.PlacePicture();
    draw.RemoveSpriteAndQueue(sprite, lzw, updateRects);
    lzw.ReleasePicture(p);
  }
  currentPartSet.Clear();
  mapOpen = 0;
  draw.RedrawAll();
  updateRects.Push(draw.ScreenRect());
}

}  // namespace quill
