// The picture of a kind-0 window stands on the top layer under the text, as a sprite of no set,
// so that every redraw of the pictures under the window draws it again.
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {

void CTextWin::PutWindowPicture(CDraw& draw, UpdateRectQueue& updates, bool redrawArea) {
  const std::shared_ptr<CPicture>& picture = windowPicture;
  // Already shown, it stays, even when a staged scene change marked it to leave.
  if (picture == nullptr || draw.KeepSprite(picture->number, kNoOwner))
    return;
  const Rect at = windowRect;
  draw.AddSprite(picture, picture->number, at.left, at.top, draw.layerCount - 1, kNoOwner, 1,
                 kStageSettled, -1);
  if (redrawArea) {
    draw.RedrawRect(at);
    updates.Push(at);
  }
}

void CTextWin::TakeWindowPictureOff(CDraw& draw, UpdateRectQueue& updates) {
  const std::shared_ptr<CPicture>& picture = windowPicture;
  if (picture == nullptr || draw.FindSprite(picture->number, kNoOwner).picture == nullptr)
    return;
  draw.EraseSprite(picture->number, kNoOwner);
  draw.RedrawRect(windowRect);
  updates.Push(windowRect);
}

}  // namespace quill
