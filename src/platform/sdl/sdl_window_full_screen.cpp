// Full screen on the window's display, and the way back to a framed window.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/sdl/sdl_window_pacing.h"

namespace quill::platform {
namespace {

// How long a window manager may take to frame the window again after full screen.
constexpr auto kFrameWait = std::chrono::milliseconds(1000);

}  // namespace

bool SdlWindow::EnterFullScreen(const SDL_DisplayMode* mode) {
  if (!window_)
    return false;
  const int display = DisplayIndex();
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display, &bounds) != 0)
    return false;
  int w = bounds.w;
  int h = bounds.h;
  if (mode != nullptr) {
    if (SDL_SetWindowDisplayMode(window_.get(), mode) != 0)
      return false;
    w = mode->w;
    h = mode->h;
  }
  const Rect before = WindowRect();
  framed_ = HasFrame();
  // With no window manager (nothing frames the window) nobody honours the full-screen request:
  // the window is laid over the screen by hand. A window manager does it itself and restores
  // the window, frame and all, when full screen ends; moving or resizing the window here as
  // well would have it remember the screen's rectangle as the window's.
  if (!framed_) {
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window_.get(), w, h);
  }
  bool entered =
      SDL_SetWindowFullscreen(window_.get(), mode != nullptr ? SDL_WINDOW_FULLSCREEN
                                                             : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  if (entered && mode != nullptr) {
    // A display that kept another mode refused the change.
    SDL_DisplayMode now{};
    entered = SDL_GetCurrentDisplayMode(display, &now) == 0 && now.w == mode->w && now.h == mode->h;
    if (!entered)
      SDL_SetWindowFullscreen(window_.get(), 0);
  }
  if (!entered) {
    std::fprintf(stderr, "quill: full screen refused: %s\n", SDL_GetError());
    SDL_SetWindowBordered(window_.get(), SDL_TRUE);
    SDL_SetWindowPosition(window_.get(), before.left, before.top);
    SDL_SetWindowSize(window_.get(), std::max(before.Width(), 1), std::max(before.Height(), 1));
    return false;
  }
  fullScreen_ = true;
  fullScreenRect_ = {0, -menuBarHeight_, w, h};
  clientLeft_ = 0;
  clientTop_ = 0;
  WantFrames(kFramesAfterInput);
  return true;
}

void SdlWindow::LeaveFullScreen() {
  if (!window_ || !fullScreen_)
    return;
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  AwaitFrame();
  fullScreen_ = false;
  clientLeft_ = 0;
  clientTop_ = menuBarHeight_;
  WantFrames(kFramesAfterInput);
}

bool SdlWindow::HasFrame() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0 &&
         (top > 0 || left > 0 || bottom > 0 || right > 0);
}

void SdlWindow::AwaitFrame() {
  if (!framed_)
    return;
  const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
  while (!HasFrame() && std::chrono::steady_clock::now() < deadline) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

}  // namespace quill::platform
