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
    platform_.presenter.BitBlt(r.left, r.top, r.Width(), r.Height(), back, r.left + d.Shake().x,
                               r.top + d.Shake().y);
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
  const PresentationGeometry& at = d.Presentation();
  const PictureGeometry& picture = at.picture;

  if (integralScale == 1) {
    // Rectangles queued in display coordinates can reach beyond the back buffer: copy only the
    // part that exists.
    u = platform::IntersectRect(platform::NormalizeRect(u), {0, 0, d.Width(), d.Height()});
    const double sx = at.scaleX;
    const double sy = at.scaleY;
    const int left = static_cast<int>(std::trunc(u.left * sx));
    const int top = static_cast<int>(std::trunc(u.top * sy));
    const int right = static_cast<int>(std::trunc(left + (u.right - u.left) * sx));
    const int bottom = static_cast<int>(std::trunc(top + (u.bottom - u.top) * sy));
    if (picture.top != 0) {
      out.FillBlack(0, 0, at.displayWidth, picture.top);
      out.FillBlack(0, picture.height + picture.top, at.displayWidth, picture.top);
    }
    if (picture.left != 0) {
      out.FillBlack(0, 0, picture.left, at.displayHeight);
      out.FillBlack(picture.width + picture.left, 0, picture.left, at.displayHeight);
    }
    if (u.IsEmpty())
      return;
    // The screen shake moves the source here as it does in the window.
    out.StretchBlt(left + picture.left, top + picture.top, right - left, bottom - top, back,
                   u.left + d.Shake().x, u.top + d.Shake().y, u.Width(), u.Height());
  } else {
    out.StretchBlt(picture.left, picture.top, picture.width, picture.height, back, d.Shake().x,
                   d.Shake().y, d.Width(), d.Height());
  }
}

void CQuillApp::PresentWholeBuffer() {
  const CDraw& d = engine_.draw;
  const platform::SurfaceView back = d.View();
  const PictureGeometry& picture = d.Presentation().picture;
  // A shake moves the source in every mode.
  if (fullScreenKind_ != FullScreenKind::kNone) {
    // Unscaled after a display-mode change, where the picture has the game's size.
    platform_.presenter.StretchBlt(picture.left, picture.top, picture.width, picture.height, back,
                                   d.Shake().x, d.Shake().y, d.Width(), d.Height());
  } else {
    platform_.presenter.BitBlt(0, 0, d.Width(), d.Height(), back, d.Shake().x, d.Shake().y);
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
  platform_.presenter.BitBlt(left, top, right - left, bottom - top, d.View(), left + d.Shake().x,
                             top + d.Shake().y);
}

}  // namespace quill
