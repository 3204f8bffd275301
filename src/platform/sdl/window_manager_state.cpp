/*
 * Turns raw X11 property events, which SDL passes through, into a yes or no on full screen. SDL
 * leaves SDL_SYSWMEVENT off by default, so ListenToWindowManager has to run before such events can
 * reach WindowManagerFullScreen. That function narrows the event down to a change of _NET_WM_STATE
 * on the given window, then asks the X server for the property itself.
 */
#include "platform/sdl/window_manager_state.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace quill::platform {

void ListenToWindowManager() {
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> WindowManagerFullScreen(const SDL_Event& e, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (e.type != SDL_SYSWMEVENT || e.syswm.msg == nullptr ||
      e.syswm.msg->subsystem != SDL_SYSWM_X11 || window == nullptr)
    return std::nullopt;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type != PropertyNotify)
    return std::nullopt;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads this version to know the layout of info, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      x.xproperty.window != info.info.x11.window)
    return std::nullopt;
  Display* display = info.info.x11.display;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  if (x.xproperty.atom != state)
    return std::nullopt;
  // The state as it stands now, not as the event saw it: a later change has its own event.
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool full = false;
  // A property that is gone or cannot be read leaves full at false, so the answer is then "not
  // full screen", not nothing.
  if (XGetWindowProperty(display, info.info.x11.window, state, 0, 1024, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32 && data != nullptr) {
    // Format 32 comes as longs, whatever their width.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !full; ++i)
      full = atoms[i] == fullScreen;
  }
  if (data != nullptr)
    XFree(data);
  return full;
#else
  (void)e;
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace quill::platform
