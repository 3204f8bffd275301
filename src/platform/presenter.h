// Copies from the engine's back buffer to the main window's client area. Every copy is clipped
// to both surfaces; empty and negative sizes copy nothing; stretching is nearest-neighbour.
#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace quill::platform {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // BitBlt with SRCCOPY: w×h pixels from src at (srcX, srcY) to the window at (dstX, dstY).
  virtual void BitBlt(int dstX, int dstY, int w, int h, const SurfaceView& src, int srcX,
                      int srcY) = 0;
  // StretchBlt with SRCCOPY: (x, y, w, h) rectangles; each destination pixel takes the source
  // pixel under its top-left corner scaled back (nearest neighbour).
  virtual void StretchBlt(int dstX, int dstY, int dstW, int dstH, const SurfaceView& src, int srcX,
                          int srcY, int srcW, int srcH) = 0;
  // Fills (x, y, w, h) of the window black.
  virtual void FillBlack(int x, int y, int w, int h) = 0;
};

}  // namespace quill::platform
