// Repainting the display list, wholly or inside one rectangle.
#include "graphics/c_draw.h"

namespace quill {

void CDraw::DrawLayers(bool clipped) {
  int currentLayer = -1;
  bool hidden = false;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->first != currentLayer) {
      currentLayer = it->first;
      hidden = IsLayerHidden(currentLayer) != 0;
    }
    SpriteRecord& r = it->second;
    if (hidden || r.shown != 1 || !r.picture)
      continue;
    r.PlacePicture();
    if (clipped)
      DrawPictureClipped(*r.picture);
    else
      DrawPicture(*r.picture);
  }
  FinishLayerWalk();
}

void CDraw::FinishLayerWalk() {
  // The walk asks every layer up to the last one, so the grey state it leaves is the last
  // layer's, which later draws outside a redraw see.
  if (layerCount > 0)
    SelectGrayscale(layerCount - 1);
}

void CDraw::RedrawAll() {
  ClearSurface();
  DrawLayers(false);
}

void CDraw::RedrawPictureArea(const CPicture& picture) {
  SetClipFromPicture(picture);
  FillRect(clipRect, backgroundColour);
  DrawLayers(true);
  partialRedraw = 0;
}

void CDraw::RedrawRect(const Rect& r) {
  SetClipRect(r);
  FillRect(clipRect, backgroundColour);
  DrawLayers(true);
  partialRedraw = 0;
}

void CDraw::SetClipFromPicture(const CPicture& picture) {
  clipRect = {picture.x, picture.y, picture.x + picture.width, picture.y + picture.height};
  partialRedraw = 1;
}

void CDraw::SetClipRect(const Rect& r) {
  clipRect = r;
  partialRedraw = 1;
}

}  // namespace quill
