// Full screen on the window's display, and the way back to a framed window.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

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
  askedAt_[1] = std::chrono::steady_clock::now();
  // A window the window manager laid over the screen has lost its frame for that time only.
  framed_ = HasFrame() || wmFullScreen_;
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
  askedAt_[0] = std::chrono::steady_clock::now();
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  AwaitFrame();
  fullScreen_ = false;
  clientLeft_ = 0;
  clientTop_ = menuBarHeight_;
  WantFrames(kFramesAfterInput);
}

bool SdlWindow::HasFrame() const {
  return Borders() != Frame{};
}

void SdlWindow::AwaitFrame() {
  if (!framed_)
    return;
  const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
  auto await = [&](const std::function<bool()>& done) {
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  };
  await([this] { return HasFrame(); });
  if (windowedBorders_ == Frame{} || Borders() == windowedBorders_)
    return;
  // A window manager that left full screen by itself framed the window while SDL still let it
  // be resized (a grip below the window); asked again, it frames the window as it was.
  SDL_SetWindowBordered(window_.get(), SDL_FALSE);
  await([this] { return !HasFrame(); });
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  await([this] { return Borders() == windowedBorders_; });
}

SdlWindow::Frame SdlWindow::Borders() const {
  Frame f{};
  if (SDL_GetWindowBordersSize(window_.get(), &f[0], &f[1], &f[2], &f[3]) != 0)
    return {};
  return f;
}

}  // namespace quill::platform
