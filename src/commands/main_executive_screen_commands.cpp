// Whole-screen commands: redraw everything, erase or fill the screen, and take single pictures
// off to put them back later (opcodes 14, 15, 16, 25 and 26), with the redraw helpers they share.
#include <array>

#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdRedrawAll() {
  if (textWin.Shown())
    textScreen.Show();
  draw.RebuildSetSprites(lzw, 0);
  textScreen.RedrawOverChange();
  updateRects.Push(draw.ScreenRect());
}

void MainExecutive::CmdErasePicture() {
  cursor.ReadNumberArg("");
  const std::int32_t picture = operands.numberArgs[0];
  if (draw.IsPictureUnused(picture) != 0)
    return;
  draw.ClearSurface();
  draw.EraseSprite(picture, kNoOwner);
  CmdRedrawAll();
}

void MainExecutive::CmdFillScreen() {
  draw.ClearDisplayList(lzw);
  cursor.ReadNumberArg("");
  static constexpr std::array<COLORREF, 5> kColours = {0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00,
                                                       0xFF0000};
  const std::int32_t c = operands.numberArgs[0];
  // A colour number outside the table shows the empty screen's own colour.
  const COLORREF colour = c >= 0 && c < static_cast<std::int32_t>(kColours.size())
                              ? kColours[c]
                              : draw.BackgroundColour();
  draw.FillRect({0, 0, draw.Width(), draw.Height()}, colour);
  updateRects.Push(draw.ScreenRect());
}

void MainExecutive::CmdRemovePicture() {
  cursor.ReadNumberArg("");
  const std::int32_t picture = operands.numberArgs[0];
  if (draw.IsPictureUnused(picture) != 0)
    return;
  const SpriteRecord sprite = draw.FindSprite(picture, kNoOwner);
  if (!sprite.picture)
    return;
  draw.RemoveSpriteAndQueue(sprite, lzw, updateRects, [this] {
    textWin.MakePendingFonts();
    textScreen.RedrawOverChange();
  });
  draw.EraseSprite(picture, kNoOwner);
  removedPictures.Keep(sprite);
}

void MainExecutive::CmdRestorePictures() {
  removedPictures.PutBack(draw, updateRects);
  textScreen.RedrawOverChange();
}

}  // namespace quill
