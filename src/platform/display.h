// The display the main window is on: its modes with their refresh rates, and full screen for the
// main window, either with the display switched to one of its modes (exclusive) or on the
// desktop's own mode. In full screen the window has no frame and covers the screen; its client
// area takes the screen's size once the window is moved over it (Window::MoveWindow).
#pragma once

namespace quill::platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;  // Hz; 0 when the display does not tell
  constexpr bool operator==(const DisplayMode&) const = default;
};

class Display {
 public:
  virtual ~Display() = default;
  // The display's modes from index 0; false past the last.
  virtual bool EnumMode(int index, DisplayMode& out) const = 0;
  // The desktop's mode, the one the display runs while no game has changed it; false when it
  // cannot be read.
  virtual bool CurrentMode(DisplayMode& out) const = 0;
  // Whether the display would take the mode, without changing anything.
  virtual bool TestMode(const DisplayMode& mode) const = 0;
  // Switches the display to mode and makes the main window full screen on it. False when the
  // display or the system refuses; nothing has changed then.
  virtual bool EnterModeFullScreen(const DisplayMode& mode) = 0;
  // Makes the main window full screen on the desktop's own mode; false when refused.
  virtual bool EnterDesktopFullScreen() = 0;
  // Back to a framed window, and the display to its own mode when it was switched; the caller
  // then moves the window back where it was. Nothing happens outside full screen.
  virtual void LeaveFullScreen() = 0;
  // The largest window (menu bar and client area) that shows whole on the display: its work
  // area (without panels and docks) less the window manager's frame around the main window.
  // False when it cannot be read.
  virtual bool WindowRoom(int& width, int& height) const = 0;
};

}  // namespace quill::platform
