#include <algorithm>
#include <cmath>

#include "shell/quill_app.h"

namespace quill {

void CQuillApp::PresentFrame() {
  if (!platform_.window.IsCreated())
    return;
  // Both kinds of full screen place the picture at its offset on the screen (at scale 1 after a
  // display-mode change), whatever the game's size.
  if (fullScreenKind_ != FullScreenKind::kNone) {
    PresentScaled();
  } else {
    PresentDirtyRects();
  }
}

void CQuillApp::PresentDirtyRects() {
  const CDraw& d = engine_.draw;
  const platform::SurfaceView back = d.View();
  UpdateRectQueue& queue = engine_.updateRects;
  while (!queue.Empty()) {
    const Rect r = queue.Front();
    queue.PopFront();
    platform_.presenter.BitBlt(r.left, r.top, r.Width(), r.Height(), back, r.left + d.shakeX,
                               r.top + d.shakeY);
  }
}

void CQuillApp::PresentScaled() {
  const CDraw& d = engine_.draw;
  const platform::SurfaceView back = d.View();
  UpdateRectQueue& queue = engine_.updateRects;
  Rect u{};
  if (!queue.Empty()) {
    u = queue.Front();
    while (!queue.Empty()) {
      u = platform::NormalizeRect(u);
      u = platform::UnionRect(u, queue.Front());
      queue.PopFront();
    }
  }
  if (u.IsEmpty())
    return;
  platform::Presenter& out = platform_.presenter;

  if (integralScale == 1) {
    // Rectangles queued in display coordinates can reach beyond the back buffer: copy only the
    // part that exists.
    u = platform::IntersectRect(platform::NormalizeRect(u), {0, 0, d.screenWidth, d.screenHeight});
    const double sx = engine_.ScaleX();
    const double sy = engine_.ScaleY();
    const int left = static_cast<int>(std::trunc(u.left * sx));
    const int top = static_cast<int>(std::trunc(u.top * sy));
    const int right = static_cast<int>(std::trunc(left + (u.right - u.left) * sx));
    const int bottom = static_cast<int>(std::trunc(top + (u.bottom - u.top) * sy));
    if (d.scaledTop != 0) {
      out.FillBlack(0, 0, d.displayWidth, d.scaledTop);
      out.FillBlack(0, d.scaledHeight + d.scaledTop, d.displayWidth, d.scaledTop);
    }
    if (d.scaledLeft != 0) {
      out.FillBlack(0, 0, d.scaledLeft, d.displayHeight);
      out.FillBlack(d.scaledWidth + d.scaledLeft, 0, d.scaledLeft, d.displayHeight);
    }
    if (u.IsEmpty())
      return;
    // The screen shake moves the source here as it does in the window.
    out.StretchBlt(left + d.scaledLeft, top + d.scaledTop, right - left, bottom - top, back,
                   u.left + d.shakeX, u.top + d.shakeY, u.Width(), u.Height());
  } else {
    out.StretchBlt(d.scaledLeft, d.scaledTop, d.scaledWidth, d.scaledHeight, back, d.shakeX,
                   d.shakeY, d.screenWidth, d.screenHeight);
  }
}

void CQuillApp::PresentWholeBuffer() {
  const CDraw& d = engine_.draw;
  const platform::SurfaceView back = d.View();
  // A shake moves the source in every mode.
  if (fullScreenKind_ != FullScreenKind::kNone) {
    // Unscaled after a display-mode change, where the picture has the game's size.
    platform_.presenter.StretchBlt(d.scaledLeft, d.scaledTop, d.scaledWidth, d.scaledHeight, back,
                                   d.shakeX, d.shakeY, d.screenWidth, d.screenHeight);
  } else {
    platform_.presenter.BitBlt(0, 0, d.screenWidth, d.screenHeight, back, d.shakeX, d.shakeY);
  }
}

void CQuillApp::PaintWindow(const platform::Message& paint) {
  const CDraw& d = engine_.draw;
  if (fullScreenKind_ != FullScreenKind::kNone) {
    PresentWholeBuffer();
    return;
  }
  const platform::LParam topLeft = static_cast<platform::LParam>(paint.wParam);
  const int left = platform::XFromLParam(topLeft);
  const int top = platform::YFromLParam(topLeft);
  const int right = platform::XFromLParam(paint.lParam);
  const int bottom = platform::YFromLParam(paint.lParam);
  platform_.presenter.BitBlt(left, top, right - left, bottom - top, d.View(), left + d.shakeX,
                             top + d.shakeY);
}

}  // namespace quill
