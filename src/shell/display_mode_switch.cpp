// Between the window and full screen, and the menu strip of full screen.
#include "shell/quill_app.h"

namespace quill {

void CQuillApp::SwitchFullScreen() {
  PlayerSettings& settings = engine_.playerSettings;
  settings.SetFullScreen(settings.FullScreen() == 1 ? 0 : 1);
  if (settings.FullScreen() == 1) {
    if (EnterFullScreen() == 0)
      settings.SetFullScreen(0);
  } else {
    ReturnToWindow();
  }
}

void CQuillApp::ReturnToWindow() {
  const FullScreenKind kind = fullScreenKind_;
  if (kind == FullScreenKind::kNone)
    return;
  fullScreenKind_ = FullScreenKind::kNone;
  menuShown = 0;
  platform_.display.LeaveFullScreen();
  platform_.window.SetDialogScale(1.0);
  platform_.window.MoveWindow(kind == FullScreenKind::kScaled ? savedWindowRect
                                                              : windowPlacement.normalRect);
  platform_.window.Show();
}

void CQuillApp::RevealMenuStrip(int windowY) {
  if (fullScreenKind_ == FullScreenKind::kNone)
    return;
  // The whole screen moves down by the bar's height while the bar shows, so the game keeps
  // its shape and place relative to the bar.
  const platform::Rect& r = fullScreenWindowRect_;
  if (windowY == 0 && menuShown == 0) {
    platform_.window.MoveWindow({r.left, r.top + menuBarHeight, r.right, r.bottom + menuBarHeight});
    menuShown = 1;
  } else if (windowY != 0 && menuShown == 1) {
    platform_.window.MoveWindow(r);
    menuShown = 0;
  }
}

}  // namespace quill
