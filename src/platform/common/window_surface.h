// The pixels of the main window's client area, kept by the backends: 24-bit, blue-green-red,
// rows top-down. Presentation copies land here; the backend shows or captures them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/presenter.h"

namespace quill::platform {

class WindowSurface final : public Presenter {
 public:
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Pixels() const { return pixels_.data(); }
  std::size_t Stride() const { return static_cast<std::size_t>(width_) * 3; }
  // Colour of pixel (x, y) as 0x00RRGGBB.
  std::uint32_t PixelAt(int x, int y) const;

  void BitBlt(int dstX, int dstY, int w, int h, const SurfaceView& src, int srcX,
              int srcY) override;
  void StretchBlt(int dstX, int dstY, int dstW, int dstH, const SurfaceView& src, int srcX,
                  int srcY, int srcW, int srcH) override;
  void FillBlack(int x, int y, int w, int h) override;

  // A picture kept over a rectangle (a movie): copies into the rectangle land under it and come
  // back when it goes. Showing one fills it black; a new size of the surface takes it away.
  void ShowOverlay(const Rect& rect);
  // Copies the overlay's pixels from top-down rows of stride bytes, as wide as the overlay.
  void DrawOverlay(const std::uint8_t* rows, std::size_t stride);
  void HideOverlay();
  Rect OverlayRect() const { return overlay_; }

  // Union of what was written since the last TakeDirty, and the number of copy calls that wrote.
  Rect TakeDirty();
  int CopyCount() const { return copyCount_; }
  int StretchCount() const { return stretchCount_; }

 private:
  void MarkDirty(const Rect& r);
  // After a copy into r: what it wrote under the overlay is kept aside and the overlay put back.
  void KeepOverlayOnTop(const Rect& r);
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  Rect dirty_{};
  Rect overlay_{};
  // The overlay's pixels and what lies under it, rows of the overlay's width.
  std::vector<std::uint8_t> overlayPixels_;
  std::vector<std::uint8_t> underOverlay_;
  int copyCount_ = 0;
  int stretchCount_ = 0;
};

}  // namespace quill::platform
