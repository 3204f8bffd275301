// The switches that change how the display list is drawn (opcodes 39, 47 to 49, 105 and 106):
// the background colour or picture, the hidden-layer filter and the grey layers.
#include <limits>

#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

void CDraw::SetBackground(LZW& lzw, std::int32_t n) {
  if (n >= 0) {
    backgroundColour = static_cast<COLORREF>(n);
    if (backgroundPictureNumber != -1) {
      lzw.ReleasePicture(backgroundPictureNumber);
      backgroundPicture = nullptr;
      backgroundPictureNumber = -1;
    }
    return;
  }
  // The lowest number has no picture number to stand for.
  if (n == std::numeric_limits<std::int32_t>::min())
    return;
  const std::int32_t picture = -n;
  if (backgroundPictureNumber != -1 && backgroundPictureNumber != picture) {
    lzw.ReleasePicture(backgroundPictureNumber);
    backgroundPicture = nullptr;
  }
  backgroundPictureNumber = picture;
  lzw.LoadPicture(picture, 0, 0);
  PicturePtr held = lzw.GetCachedPicture(picture);
  // A number that names no picture holds none.
  backgroundPicture = held != nullptr && held->number != -1 ? held : nullptr;
}

void CDraw::SetLayerFilter(int on) {
  hiddenLayerFilter = on;
  // Sequences on the layers that were hidden step again; the tick stops stepping when it finds
  // none on a visible layer.
  if (on == 0 && !animationLayerMap.empty())
    pictureAnimationsActive_ = 1;
}

void CDraw::SetGrayscaleLimit(int layer) {
  grayscaleLimit = layer;
}

void CDraw::MarkDisplayChanged() {
  displayChanged = 1;
}

}  // namespace quill
