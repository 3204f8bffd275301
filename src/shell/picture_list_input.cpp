// The game loop's feed of the picture-list screen: the last window message of the drain, then
// one step of the screen. The mouse and the buttons are also taken as they arrive (see
// RouteWindowMessage), so that a message after them in the same drain (the 100 ms timer's) does
// not lose them.
#include "shell/quill_app.h"

namespace quill {

void CQuillApp::TickPictureListInput(platform::Message& m) {
  PictureListScreen& screen = engine_.pictureList;
  switch (m.message) {
    case platform::WM_MOUSEMOVE:
      // In game coordinates, as every other handler takes the mouse, so that the rows are hit
      // where they are drawn in scaled full screen too.
      StoreMousePosition(m.lParam);
      ToGameCoords();
      screen.MoveMouse(mouseX, mouseY);
      break;
    case platform::WM_LBUTTONUP:
      // The click is seen by the next pass's step: the release is taken, so that the next pass
      // steps even when no message follows it.
      screen.Click(PictureListScreen::kClickLeft);
      m.message = 0;
      return;
    case platform::WM_RBUTTONUP:
      screen.Click(PictureListScreen::kClickRight);
      break;
    default:
      break;
  }
  screen.Step(platform_.clock.TickCount());
  platform_.clock.Sleep(1);
}

}  // namespace quill
