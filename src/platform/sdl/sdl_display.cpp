#include "platform/sdl/sdl_display.h"

namespace quill::platform {
namespace {

DisplayMode FromSdl(const SDL_DisplayMode& m) {
  // A pixel of four bytes counts as 32 bits, as the systems that list modes by depth count it.
  const int bits =
      SDL_BYTESPERPIXEL(m.format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(m.format));
  return {m.w, m.h, bits, m.refresh_rate};
}

}  // namespace

bool SdlDisplay::EnumMode(int index, DisplayMode& out) const {
  SDL_DisplayMode m{};
  if (index < 0 || SDL_GetDisplayMode(window_.DisplayIndex(), index, &m) != 0)
    return false;
  out = FromSdl(m);
  return true;
}

bool SdlDisplay::CurrentMode(DisplayMode& out) const {
  SDL_DisplayMode m{};
  if (SDL_GetDesktopDisplayMode(window_.DisplayIndex(), &m) != 0)
    return false;
  out = FromSdl(m);
  return true;
}

bool SdlDisplay::FindSdlMode(const DisplayMode& mode, SDL_DisplayMode& out) const {
  const int display = window_.DisplayIndex();
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0)
      continue;
    const DisplayMode d = FromSdl(m);
    if (d.width == mode.width && d.height == mode.height && d.bitsPerPixel == mode.bitsPerPixel &&
        (mode.refreshRate == 0 || d.refreshRate == mode.refreshRate)) {
      out = m;
      return true;
    }
  }
  return false;
}

bool SdlDisplay::TestMode(const DisplayMode& mode) const {
  // SDL offers no trial switch; a mode the display lists is taken as one it accepts.
  SDL_DisplayMode m{};
  return FindSdlMode(mode, m);
}

bool SdlDisplay::EnterModeFullScreen(const DisplayMode& mode) {
  SDL_DisplayMode m{};
  if (!FindSdlMode(mode, m))
    return false;
  return window_.EnterFullScreen(&m);
}

bool SdlDisplay::EnterDesktopFullScreen() {
  return window_.EnterFullScreen(nullptr);
}

void SdlDisplay::LeaveFullScreen() {
  window_.LeaveFullScreen();
}

bool SdlDisplay::WindowRoom(int& width, int& height) const {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(window_.DisplayIndex(), &area) != 0)
    return false;
  const SdlWindow::Frame frame = window_.Borders();  // top, left, bottom, right
  width = area.w - frame[1] - frame[3];
  height = area.h - frame[0] - frame[2];
  return true;
}

}  // namespace quill::platform
