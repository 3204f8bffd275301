/*
 * Keeps a 24-bit picture that copies, stretches and fills write into after clipping to its size.
 * They then pass the written rectangle to MarkDirty, which grows the dirty area until TakeDirty
 * empties it. While an overlay is shown, MarkDirty also moves what was written beneath it into
 * underOverlay_ and puts the overlay's pixels back, so it has to run after the pixels are written.
 */
#include "platform/common/window_surface.h"

#include <algorithm>
#include <cstring>

namespace quill::platform {

void WindowSurface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3, 0);
  // Dropped before MarkDirty runs: the old rectangle may lie outside the new pixels, and
  // KeepOverlayOnTop would write there. The saved background is not restored, as the surface
  // starts black.
  overlay_ = Rect{};
  MarkDirty({0, 0, width_, height_});
}

std::uint32_t WindowSurface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0;
  const std::uint8_t* p =
      pixels_.data() + static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * 3;
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

void WindowSurface::MarkDirty(const Rect& r) {
  dirty_ = UnionRect(dirty_, r);
  if (!overlay_.IsEmpty())
    KeepOverlayOnTop(r);
}

// Call it once per write: a second call over the same area would find the overlay's own pixels
// there and save them as the background.
void WindowSurface::KeepOverlayOnTop(const Rect& r) {
  const Rect i = IntersectRect(r, overlay_);
  if (i.IsEmpty())
    return;
  const std::size_t overlayStride = static_cast<std::size_t>(overlay_.Width()) * 3;
  const std::size_t bytes = static_cast<std::size_t>(i.Width()) * 3;
  const std::size_t column = static_cast<std::size_t>(i.left - overlay_.left) * 3;
  for (int y = i.top; y < i.bottom; ++y) {
    std::uint8_t* d = Row(y) + static_cast<std::size_t>(i.left) * 3;
    // Both side buffers start at the overlay's corner: for an overlay 200 wide at (100, 50), pixel
    // (110, 52) is at 2 × 600 + 30 = 1230.
    const std::size_t o = static_cast<std::size_t>(y - overlay_.top) * overlayStride + column;
    // Saving comes first, since the next copy overwrites these pixels.
    std::memcpy(underOverlay_.data() + o, d, bytes);
    std::memcpy(d, overlayPixels_.data() + o, bytes);
  }
}

void WindowSurface::ShowOverlay(const Rect& rect) {
  // Puts the picture under an earlier overlay back first, so that the pixels saved below are not
  // that overlay's.
  HideOverlay();
  // The part off the surface is cut away, so OverlayRect can be smaller than the rectangle asked
  // for, and DrawOverlay takes rows of the cut width.
  const Rect r = IntersectRect(NormalizeRect(rect), {0, 0, width_, height_});
  if (r.IsEmpty())
    return;
  const std::size_t stride = static_cast<std::size_t>(r.Width()) * 3;
  underOverlay_.resize(stride * static_cast<std::size_t>(r.Height()));
  overlayPixels_.assign(underOverlay_.size(), 0);
  for (int y = r.top; y < r.bottom; ++y) {
    std::memcpy(underOverlay_.data() + static_cast<std::size_t>(y - r.top) * stride,
                Row(y) + static_cast<std::size_t>(r.left) * 3, stride);
  }
  overlay_ = r;
  // With overlay_ set, this also copies the black overlayPixels_ onto the surface.
  MarkDirty(r);
}

void WindowSurface::DrawOverlay(const std::uint8_t* rows, std::size_t stride) {
  if (overlay_.IsEmpty() || rows == nullptr)
    return;
  const std::size_t bytes = static_cast<std::size_t>(overlay_.Width()) * 3;
  for (int y = 0; y < overlay_.Height(); ++y) {
    // The kept copy lets KeepOverlayOnTop restore the overlay after later writes without a new
    // DrawOverlay.
    std::memcpy(overlayPixels_.data() + static_cast<std::size_t>(y) * bytes,
                rows + static_cast<std::size_t>(y) * stride, bytes);
    std::memcpy(Row(overlay_.top + y) + static_cast<std::size_t>(overlay_.left) * 3,
                rows + static_cast<std::size_t>(y) * stride, bytes);
  }
  // Not through MarkDirty, which would take the overlay's pixels just drawn for new background and
  // lose the real one.
  dirty_ = UnionRect(dirty_, overlay_);
}

void WindowSurface::HideOverlay() {
  if (overlay_.IsEmpty())
    return;
  const Rect r = overlay_;
  // Cleared before the MarkDirty below, which would otherwise put the overlay straight back.
  overlay_ = Rect{};
  const std::size_t stride = static_cast<std::size_t>(r.Width()) * 3;
  for (int y = r.top; y < r.bottom; ++y) {
    std::memcpy(Row(y) + static_cast<std::size_t>(r.left) * 3,
                underOverlay_.data() + static_cast<std::size_t>(y - r.top) * stride, stride);
  }
  MarkDirty(r);
}

Rect WindowSurface::TakeDirty() {
  Rect r = dirty_;
  dirty_ = Rect{};
  return r;
}

void WindowSurface::BitBlt(int dstX, int dstY, int w, int h, const SurfaceView& src, int srcX,
                           int srcY) {
  if (w <= 0 || h <= 0 || !src.IsValid())
    return;
  // Clip against the source, then the destination, moving both origins together.
  int x0 = 0, y0 = 0, x1 = w, y1 = h;  // offsets within the copy
  // A start left of either picture moves both sides on: with dstX -5 and srcX 0, x0 is 5, so
  // source column 5 lands in column 0.
  x0 = std::max({x0, -srcX, -dstX});
  y0 = std::max({y0, -srcY, -dstY});
  x1 = std::min({x1, src.width - srcX, width_ - dstX});
  y1 = std::min({y1, src.height - srcY, height_ - dstY});
  if (x1 <= x0 || y1 <= y0)
    return;
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 3;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* s = src.bits + src.Offset(srcX + x0, srcY + y);
    std::uint8_t* d = pixels_.data() + static_cast<std::size_t>(dstY + y) * Stride() +
                      static_cast<std::size_t>(dstX + x0) * 3;
    std::memcpy(d, s, rowBytes);
  }
  ++copyCount_;
  MarkDirty({dstX + x0, dstY + y0, dstX + x1, dstY + y1});
}

void WindowSurface::StretchBlt(int dstX, int dstY, int dstW, int dstH, const SurfaceView& src,
                               int srcX, int srcY, int srcW, int srcH) {
  if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0 || !src.IsValid())
    return;
  // Only the range of offsets is clipped; they still count from the unclipped corner, so the
  // scaling is the same when part of the target is off the surface.
  const int x0 = std::max(0, -dstX), y0 = std::max(0, -dstY);
  const int x1 = std::min(dstW, width_ - dstX), y1 = std::min(dstH, height_ - dstY);
  if (x1 <= x0 || y1 <= y0)
    return;
  // Source column of every destination column, computed once; pixels outside the source are
  // left as they were.
  std::vector<int> column(static_cast<std::size_t>(x1 - x0));
  // Takes the nearest column at or before the exact one: from 320 to 640 wide, x = 5 reads source
  // column 2. The wider type keeps the product from overflowing.
  for (int x = x0; x < x1; ++x) {
    column[static_cast<std::size_t>(x - x0)] =
        srcX + static_cast<int>(static_cast<long long>(x) * srcW / dstW);
  }
  bool wrote = false;
  for (int y = y0; y < y1; ++y) {
    const int sy = srcY + static_cast<int>(static_cast<long long>(y) * srcH / dstH);
    if (sy < 0 || sy >= src.height)
      continue;
    const std::uint8_t* srow = src.bits + src.Offset(0, sy);
    std::uint8_t* d = pixels_.data() + static_cast<std::size_t>(dstY + y) * Stride() +
                      static_cast<std::size_t>(dstX + x0) * 3;
    for (int sx : column) {
      if (sx >= 0 && sx < src.width) {
        const std::uint8_t* s = srow + static_cast<std::size_t>(sx) * 3;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
      d += 3;
    }
    wrote = true;
  }
  // When no target row met a source row, nothing is counted or marked.
  if (!wrote)
    return;
  ++copyCount_;
  ++stretchCount_;
  MarkDirty({dstX + x0, dstY + y0, dstX + x1, dstY + y1});
}

// A negative width or height counts as zero and fills nothing. Fills leave copyCount_ alone.
void WindowSurface::FillBlack(int x, int y, int w, int h) {
  const Rect r =
      IntersectRect({x, y, x + std::max(w, 0), y + std::max(h, 0)}, {0, 0, width_, height_});
  if (r.IsEmpty())
    return;
  for (int row = r.top; row < r.bottom; ++row) {
    std::memset(pixels_.data() + static_cast<std::size_t>(row) * Stride() +
                    static_cast<std::size_t>(r.left) * 3,
                0, static_cast<std::size_t>(r.Width()) * 3);
  }
  MarkDirty(r);
}

}  // namespace quill::platform
