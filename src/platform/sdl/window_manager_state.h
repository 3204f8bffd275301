// What the window manager says of the main window that SDL 2 does not tell: whether it holds the
// window in full screen (the X11 window state, _NET_WM_STATE). A desktop's shortcut, a taskbar's
// menu or a tiling layout changes that state without the game asking.
#pragma once

#include <SDL.h>

#include <optional>

namespace quill::platform {

// Lets SDL hand over the window system's own events, which WindowManagerFullScreen reads.
void ListenToWindowManager();

// When e is the window manager's change of window's state: whether the state now holds full
// screen. Nothing for every other event, and on window systems other than X11.
std::optional<bool> WindowManagerFullScreen(const SDL_Event& e, SDL_Window* window);

}  // namespace quill::platform
