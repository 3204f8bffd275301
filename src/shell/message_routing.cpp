#include "resources/menu130.h"
#include "shell/display_geometry.h"
#include "shell/quill_app.h"

namespace quill {

using namespace platform;

int ChoiceIndexForKey(const Message& m) {
  if (m.message != WM_KEYDOWN && m.message != WM_SYSKEYUP)
    return -1;
  int digit = -1;
  if (m.wParam >= '0' && m.wParam <= '9')
    digit = static_cast<int>(m.wParam - '0');
  if (m.wParam >= VK_NUMPAD0 && m.wParam <= VK_NUMPAD0 + 9)
    digit = static_cast<int>(m.wParam - VK_NUMPAD0);
  if (digit < 0)
    return -1;
  // '1' to '9' pick 0 to 8 and '0' picks 9; with Alt held, 10 to 19.
  return (digit == 0 ? 9 : digit - 1) + (m.message == WM_SYSKEYUP ? 10 : 0);
}

void CQuillApp::RouteWindowMessage(const Message& m) {
  // The mode is read afresh before each test, so a handler that changes it lets the next
  // mode's handler see the same message.
  if (engine_.Mode() == ModeNormal)
    OnMessageNormal(m);
  if (engine_.Mode() == ModeChoice)
    OnMessageChoice(m);
  if (engine_.Mode() == ModeSystem)
    OnMessageSystem(m);
  if (engine_.Mode() == ModeSequence && m.message == WM_LBUTTONDOWN)
    engine_.setCommands.Sequence().LatchClick();
  if (engine_.Mode() == ModePictureList)
    LatchPictureListInput(m);
  OnMessageCommon(m);
}

void CQuillApp::StoreMousePosition(LParam lParam) {
  mouseX = XFromLParam(lParam);
  mouseY = YFromLParam(lParam);
}

void CQuillApp::OnMessageNormal(const Message& m) {
  switch (m.message) {
    case WM_PAINT:
      PaintWindow(m);
      break;
    case WM_KEYDOWN:
      if (m.wParam == VK_PRIOR || m.wParam == VK_NEXT) {
        input_.OnWheel(-1);
      } else if (m.wParam == VK_DELETE) {
        input_.OnRightClick();
      }
      break;
    case WM_MOUSEMOVE:
      StoreMousePosition(m.lParam);
      ToGameCoords();
      input_.OnBarHover(mouseX, mouseY);
      SetPictureListMouse();
      break;
    case WM_LBUTTONUP:
      StoreMousePosition(m.lParam);
      ToGameCoords();
      input_.OnClickAdvance(mouseX, mouseY);
      loopMessage.message = 0;
      engine_.pictureList.Click(PictureListScreen::kClickLeft);
      break;
    case WM_RBUTTONUP:
      StoreMousePosition(m.lParam);
      ToGameCoords();
      input_.OnRightClick();
      engine_.pictureList.Click(PictureListScreen::kClickRight);
      break;
    case WM_MOUSEWHEEL:
      // Screen coordinates, kept as they are.
      StoreMousePosition(m.lParam);
      input_.OnWheel(HIWORD(m.wParam));
      break;
    default:
      break;
  }
}

// The picture-list screen reads the last message of each drain; a mouse move or a right click
// followed by another message in the same drain would otherwise be lost. (The left click is
// taken by the common handler.)
void CQuillApp::LatchPictureListInput(const Message& m) {
  if (m.message == WM_MOUSEMOVE) {
    StoreMousePosition(m.lParam);
    ToGameCoords();
    SetPictureListMouse();
  } else if (m.message == WM_RBUTTONUP) {
    engine_.pictureList.Click(PictureListScreen::kClickRight);
  }
}

void CQuillApp::SetPictureListMouse() {
  engine_.pictureList.MoveMouse(mouseX, mouseY);
}

void CQuillApp::OnMessageChoice(const Message& m) {
  const int choiceIndex = ChoiceIndexForKey(m);
  switch (m.message) {
    case WM_MOVE:
    case WM_PAINT:
      engine_.textWin.MarkChoicesForRedraw();
      PaintWindow(m);
      break;
    case WM_KEYDOWN:
      if (m.wParam == VK_PRIOR) {
        input_.OnChoiceWheel(0);
      } else if (m.wParam == VK_NEXT) {
        input_.OnChoiceWheel(1);
      } else if (m.wParam == VK_DELETE) {
        input_.OnChoiceCancel(-1, -1);
      } else if (choiceIndex != -1) {
        input_.OnChoiceKey(choiceIndex);
      }
      break;
    case WM_SYSKEYUP:
      if (choiceIndex != -1)
        input_.OnChoiceKey(choiceIndex);
      break;
    case WM_MOUSEMOVE:
      StoreMousePosition(m.lParam);
      ToGameCoords();
      input_.OnMouseMove(mouseX, mouseY);
      input_.OnBarHover(mouseX, mouseY);
      SetPictureListMouse();
      break;
    case WM_LBUTTONUP:
      StoreMousePosition(m.lParam);
      ToGameCoords();
      // A click that a message-window button took is not also a pick.
      if (input_.OnClickAdvance(mouseX, mouseY) != 1)
        input_.OnChoiceClick(mouseX, mouseY);
      break;
    case WM_RBUTTONUP:
      // The position of the last mouse move, as converted then.
      input_.OnChoiceCancel(mouseX, mouseY);
      engine_.pictureList.Click(PictureListScreen::kClickRight);
      break;
    case WM_MOUSEWHEEL:
      input_.OnChoiceWheel(static_cast<std::int16_t>(HIWORD(m.wParam)) < 0 ? 1 : 0);
      break;
    default:
      break;
  }
}

void CQuillApp::OnMessageSystem(const Message& m) {
  if (m.message == WM_PAINT)
    PaintWindow(m);
}

void CQuillApp::OnMessageCommon(const Message& m) {
  Window& window = platform_.window;
  switch (m.message) {
    case WM_KEYDOWN:
      switch (m.wParam) {
        case VK_RETURN:
          input_.OnClickAdvance(-9999, -9999);
          break;
        case VK_SPACE:
          AdvanceByKey();
          break;
        case VK_ESCAPE:
          window.PostMessage({WM_CLOSE, 0, 0});
          break;
        case VK_SHIFT:
          OnShiftDown();
          break;
        case VK_CONTROL:
          OnCtrlDown();
          break;
        default:
          break;
      }
      break;
    case WM_KEYUP:
      switch (m.wParam) {
        case VK_TAB:
          dialogs_.RunSettingsDialog();
          break;
        case VK_SHIFT:
          OnShiftUp();
          break;
        case VK_CONTROL:
          OnCtrlUp();
          break;
        case VK_END:
          engine_.textWin.AutoAdvance().Toggle();
          engine_.pageFlow.UpdateCaption(engine_.MainWindow(), engine_.caption.Text());
          break;
        case VK_HOME:
          input_.OnHomeKey();
          break;
        default:
          break;
      }
      break;
    case WM_SYSKEYUP:
      if (m.wParam == VK_RETURN)
        SwitchFullScreen();
      break;
    case kFullScreenRequest:
      // The window manager switched by itself: the game follows as by Alt+Enter, so that both
      // agree and the way back is the game's.
      if ((m.wParam != 0) != (fullScreenKind_ != FullScreenKind::kNone))
        SwitchFullScreen();
      break;
    case WM_COMMAND:
      OnMenuCommand(m);
      break;
    case WM_TIMER:
      engine_.OnTimer();
      break;
    case WM_MOUSEMOVE:
      // The mode handlers have stored and converted the position; the reveal reads the window
      // position without undoing that, so a later right click in a choice uses game coordinates.
      if (engine_.playerSettings.FullScreen() == 1)
        RevealMenuStrip(YFromLParam(m.lParam));
      break;
    case WM_LBUTTONUP:
      engine_.pictureList.Click(PictureListScreen::kClickLeft);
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
    case resources::kCmdFullScreen:
      SwitchFullScreen();
      break;
    case resources::kCmdAbout:
      aboutDialog.saveFolderText = engine_.startup.SaveFolder();
      ShowAboutDialog();
      break;
    case resources::kCmdSettings:
      dialogs_.RunSettingsDialog();
      break;
    case resources::kCmdKeyHelp:
      dialogs_.ShowKeyHelpDialog();
      break;
    default:
      break;
  }
}

void CQuillApp::ToGameCoords() {
  const CDraw& d = engine_.draw;
  const int w = d.Width();
  const int h = d.Height();
  // Every position lands on a game pixel: the one the presentation shows there, or the nearest
  // edge beside the picture (or outside the window, while a drag holds the mouse).
  if (fullScreenKind_ == FullScreenKind::kNone) {
    mouseX = ToGamePixel(mouseX, 0, w, w);
    mouseY = ToGamePixel(mouseY, 0, h, h);
    return;
  }
  const PictureGeometry& p = d.Presentation().picture;
  mouseX = ToGamePixel(mouseX, p.left, p.width, w);
  mouseY = ToGamePixel(mouseY, p.top, p.height, h);
}

// Skip keys: Shift skips read text only; Ctrl skips everything while it is held.
void CQuillApp::StartForcedSkip() {
  engine_.fastForward.HoldSkipUnread(1);
  engine_.fastForward.SetCtrlHeld(1);
  engine_.pageFlow.StartSkip();
  engine_.fastForward.ReleaseSkipUnread();
}

// The key-down handlers put the setting back at once; restoring it again at key-up would only
// undo a change the player made meanwhile (in the settings, while the key was held).
void CQuillApp::StopForcedSkip() {
  engine_.pageFlow.EndSkip();
  engine_.fastForward.SetCtrlHeld(0);
}

void CQuillApp::StartReadSkip() {
  engine_.fastForward.HoldSkipUnread(0);
  engine_.pageFlow.StartSkip();
  engine_.fastForward.ReleaseSkipUnread();
}

void CQuillApp::StopReadSkip() {
  engine_.pageFlow.EndSkip();
}

void CQuillApp::OnCtrlDown() {
  StartForcedSkip();
}
void CQuillApp::OnCtrlUp() {
  StopForcedSkip();
}
void CQuillApp::OnShiftDown() {
  StartReadSkip();
}
void CQuillApp::OnShiftUp() {
  StopReadSkip();
}
void CQuillApp::AdvanceByKey() {
  input_.OnClickAdvance(-9999, -9999);
}

void CQuillApp::ShowAboutDialog() {
  aboutDialog.DoModal(platform_.messageBox, engine_.caption.Text());
}

}  // namespace quill
