#include "resources/menu130.h"
#include "shell/quill_app.h"

namespace quill {

using namespace platform;

void CQuillApp::RouteWindowMessage(const Message& m) {
  // The mode is read afresh before each test, so a handler that changes it lets the next
  // mode's handler see the same message.
  if (engine_.mode == ModeNormal)
    OnMessageNormal(m);
  if (engine_.mode == ModeChoice)
    OnMessageChoice(m);
  if (engine_.mode == ModeSystem)
    OnMessageSystem(m);
  OnMessageCommon(m);
}

void CQuillApp::OnMessageNormal(const Message& m) {
  if (m.message == WM_PAINT)
    PaintWindow(m);
}

void CQuillApp::OnMessageChoice(const Message& m) {
  if (m.message == WM_PAINT || m.message == WM_MOVE)
    PaintWindow(m);
}

void CQuillApp::OnMessageSystem(const Message& m) {
  if (m.message == WM_PAINT)
    PaintWindow(m);
}

void CQuillApp::OnMessageCommon(const Message& m) {
  Window& window = platform_.window;
  switch (m.message) {
    case WM_KEYDOWN:
      if (m.wParam == VK_ESCAPE)
        window.PostMessage({WM_CLOSE, 0, 0});
      break;
    case WM_COMMAND:
      OnMenuCommand(m);
      break;
    case WM_TIMER:
      engine_.OnTimer();
      break;
    case WM_MOUSEMOVE:
      mouseX = XFromLParam(m.lParam);
      mouseY = YFromLParam(m.lParam);
      break;
    case WM_DESTROY:
      window.PostQuitMessage(0);
      break;
    default:
      break;
  }
}

void CQuillApp::OnMenuCommand(const Message& m) {
  switch (LOWORD(m.wParam)) {
    case resources::kCmdExit:
      platform_.window.PostMessage({WM_CLOSE, 0, 0});
      break;
    default:
      break;
  }
}

}  // namespace quill
