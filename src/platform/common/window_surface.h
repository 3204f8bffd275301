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

  // Union of what was written since the last TakeDirty, and the number of copy calls that wrote.
  Rect TakeDirty();
  int CopyCount() const { return copyCount_; }
  int StretchCount() const { return stretchCount_; }

 private:
  void MarkDirty(const Rect& r);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  Rect dirty_{};
  int copyCount_ = 0;
  int stretchCount_ = 0;
};

}  // namespace quill::platform
