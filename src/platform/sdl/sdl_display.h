// The display of the main window on SDL: SDL's display modes, exclusive full screen with one of
// them, and full screen on the desktop's mode.
#pragma once

#include "platform/display.h"
#include "platform/sdl/sdl_window.h"

namespace quill::platform {

class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(SdlWindow& window) : window_(window) {}

  bool EnumMode(int index, DisplayMode& out) const override;
  bool CurrentMode(DisplayMode& out) const override;
  bool TestMode(const DisplayMode& mode) const override;
  bool EnterModeFullScreen(const DisplayMode& mode) override;
  bool EnterDesktopFullScreen() override;
  void LeaveFullScreen() override;
  bool WindowRoom(int& width, int& height) const override;

 private:
  // SDL's own mode matching mode (its size, depth and, unless 0, refresh rate).
  bool FindSdlMode(const DisplayMode& mode, SDL_DisplayMode& out) const;

  SdlWindow& window_;
};

}  // namespace quill::platform
