// SDL's events turned into the window's messages: window changes, keys, the mouse and the
// wheel, each going to the menus (ImGui) or to the game area.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/sdl/sdl_window_pacing.h"
#include "platform/sdl/window_manager_state.h"

namespace quill::platform {
namespace {

// WM_SETCURSOR's lParam: the hit-test code (the client area) and the mouse message.
constexpr int HTCLIENT = 1;

std::uint32_t ButtonBit(std::uint8_t button) {
  return button < 32 ? 1u << button : 0u;
}

}  // namespace

void SdlWindow::HandleEvent(const SDL_Event& e) {
  scratch_.clear();
  imgui_->TrackPointer(e);
  switch (e.type) {
    case SDL_QUIT:
      SendMessage(Message{WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      imgui_->ProcessEvent(e);
      if (KeyIsTheMenus(e.key)) {
        WantFrames(kFramesAfterInput);
        break;
      }
      input_.Key(e.key, scratch_);
      PushInput(scratch_);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(e.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(e.wheel);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      CreateTexture();
      InvalidateClient();
      break;
    case SDL_SYSWMEVENT:
      HandleWindowManagerState(e);
      break;
    default:
      break;
  }
}

void SdlWindow::HandleWindowManagerState(const SDL_Event& e) {
  const std::optional<bool> full = WindowManagerFullScreen(e, window_.get());
  if (!full || *full == wmFullScreen_)
    return;
  wmFullScreen_ = *full;
  if (*full == fullScreen_)
    return;
  // The window manager answers the game's own switch late, after a second switch maybe.
  constexpr auto kAnswerTime = std::chrono::seconds(1);
  if (std::chrono::steady_clock::now() - askedAt_[*full ? 1 : 0] < kAnswerTime)
    return;
  PostMessage(Message{kFullScreenRequest, *full ? 1u : 0u, 0});
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  if (!window_ || e.windowID != SDL_GetWindowID(window_.get()))
    return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // The system close is sent, not queued.
      SendMessage(Message{WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      InvalidateClient();
      KeepWindowedRect();
      break;
    case SDL_WINDOWEVENT_MOVED:
      KeepWindowedRect();
      // The client area's top-left on the screen lies below the menu bar.
      SendMessage(Message{WM_MOVE, 0, MakeLParam(e.data1, e.data2 + menuBarHeight_)});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      SDL_Event wrapped{};
      wrapped.window = e;
      imgui_->ProcessEvent(wrapped);
      scratch_.clear();
      input_.ReleaseHeldModifiers(scratch_);
      PushInput(scratch_);
      WantFrames(1);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      SDL_Event wrapped{};
      wrapped.window = e;
      imgui_->ProcessEvent(wrapped);
      break;
    }
    case SDL_WINDOWEVENT_LEAVE:
      WantFrames(1);  // hover highlights go
      break;
    default:
      break;
  }
}

bool SdlWindow::KeyIsTheMenus(const SDL_KeyboardEvent& e) {
  const SDL_Scancode key = e.keysym.scancode;
  const auto held = std::find(menuKeys_.begin(), menuKeys_.end(), key);
  if (e.type == SDL_KEYUP) {
    if (held == menuKeys_.end())
      return false;
    menuKeys_.erase(held);
    return true;
  }
  if (held != menuKeys_.end())
    return true;  // its auto-repeat
  if (!imgui_->PopupOpen())
    return false;
  menuKeys_.push_back(key);
  // Esc closes the menu, as menus do; it is told to the bar directly, since a press and release
  // taken in one pump never show to ImGui as a press.
  if (e.keysym.sym == SDLK_ESCAPE)
    closeMenu_ = true;
  return true;
}

void SdlWindow::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
  const bool overBar = e.y < clientTop_;
  if (imgui_->WantsMouse() || overBar)
    WantFrames(kFramesAfterInput);
  // The menu bar and ImGui's popups are outside the game; a drag begun in the game area stays
  // the game's. Whether the pointer is over the bar is this event's to say, not the last
  // frame's: a pointer that has just left the bar is the game's.
  if ((imgui_->PopupOpen() || overBar) && gameButtons_ == 0)
    return;
  const int x = e.x - clientLeft_;
  const int y = e.y - clientTop_;
  SendMessage(Message{WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE)});
  scratch_.clear();
  input_.MouseMove(x, y, MouseKeyFlags(e.state, static_cast<std::uint16_t>(SDL_GetModState())),
                   scratch_);
  PushInput(scratch_);
}

void SdlWindow::HandleMouseButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  const std::uint32_t bit = ButtonBit(e.button);
  bool toImGui = false;
  if (down) {
    toImGui = imgui_->PopupOpen() || e.y < clientTop_;
    if (toImGui)
      imguiButtons_ |= bit;
    else
      gameButtons_ |= bit;
  } else if ((imguiButtons_ & bit) != 0) {
    toImGui = true;
    imguiButtons_ &= ~bit;
  } else if ((gameButtons_ & bit) != 0) {
    gameButtons_ &= ~bit;
  } else {
    // Pressed elsewhere: a release over the bar or an open menu is ImGui's.
    toImGui = imgui_->PopupOpen() || e.y < clientTop_;
  }
  if (toImGui) {
    SDL_Event wrapped{};
    wrapped.button = e;
    imgui_->ProcessEvent(wrapped);
    WantFrames(kFramesAfterInput);
    return;
  }
  // The flags tell the buttons down after this press or release.
  std::uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  state = down ? state | SDL_BUTTON(e.button) : state & ~SDL_BUTTON(e.button);
  const WParam flags = MouseKeyFlags(state, static_cast<std::uint16_t>(SDL_GetModState()));
  const int y = e.y - clientTop_;
  if (down)
    SendMessage(Message{
        WM_SETCURSOR, 0,
        MakeLParam(HTCLIENT, e.button == SDL_BUTTON_RIGHT ? WM_RBUTTONDOWN : WM_LBUTTONDOWN)});
  scratch_.clear();
  input_.MouseButton(down, e.button, e.x - clientLeft_, y, flags, scratch_);
  PushInput(scratch_);
}

void SdlWindow::HandleWheel(const SDL_MouseWheelEvent& e) {
  if (imgui_->PopupOpen() || e.mouseY < clientTop_) {
    SDL_Event wrapped{};
    wrapped.wheel = e;
    imgui_->ProcessEvent(wrapped);
    WantFrames(kFramesAfterInput);
    return;
  }
  const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  int wx = 0;
  int wy = 0;
  SDL_GetWindowPosition(window_.get(), &wx, &wy);
  const std::uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  scratch_.clear();
  input_.Wheel(notches, wx + e.mouseX, wy + e.mouseY,
               MouseKeyFlags(state, static_cast<std::uint16_t>(SDL_GetModState())), scratch_);
  PushInput(scratch_);
}

}  // namespace quill::platform
