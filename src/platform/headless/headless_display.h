// The display for tests: a list of modes and a desktop mode the test sets, modes it can make the
// display refuse, and every change recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_window.h"

namespace quill::platform {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(HeadlessWindow& window) : window_(window) {}

  bool EnumMode(int index, DisplayMode& out) const override;
  bool CurrentMode(DisplayMode& out) const override;
  bool TestMode(const DisplayMode& mode) const override;
  bool EnterModeFullScreen(const DisplayMode& mode) override;
  bool EnterDesktopFullScreen() override;
  void LeaveFullScreen() override;
  bool WindowRoom(int& width, int& height) const override;

  // What tests set. A mode is refused when it is not one of modes, when it is one of
  // refusedModes, or when every change is refused; a refused mode also fails TestMode.
  std::vector<DisplayMode> modes{{1920, 1080, 32, 60}, {1280, 720, 32, 60}};
  DisplayMode desktop{1920, 1080, 32, 60};
  bool desktopReadable = true;
  bool refuseModeChanges = false;
  bool refuseDesktopFullScreen = false;
  std::vector<DisplayMode> refusedModes;
  // The room a window has on the screen (WindowRoom): the desktop's size when 0.
  int roomWidth = 0;
  int roomHeight = 0;

  // The mode the display runs now.
  const DisplayMode& Shown() const { return changed_ ? shown_ : desktop; }
  // The calls in order: "EnterModeFullScreen 1280x720x32@60", "... refused",
  // "EnterDesktopFullScreen", "LeaveFullScreen".
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  bool Refused(const DisplayMode& mode) const;

  HeadlessWindow& window_;
  DisplayMode shown_{};
  bool changed_ = false;
  std::vector<std::string> calls_;
};

}  // namespace quill::platform
