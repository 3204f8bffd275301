/*
 * Plays a display whose modes and refusals the test sets. Entering and leaving full screen updates
 * the window's full-screen flag and logs the call, while changed_ decides whether Shown reports
 * the entered mode or the desktop. A refused call is logged too but leaves all other state as it
 * was.
 */
#include "platform/headless/headless_display.h"

#include <algorithm>

namespace quill::platform {
namespace {

std::string Describe(const DisplayMode& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height) + "x" +
         std::to_string(m.bitsPerPixel) + "@" + std::to_string(m.refreshRate);
}

}  // namespace

bool HeadlessDisplay::EnumMode(int index, DisplayMode& out) const {
  if (index < 0 || static_cast<std::size_t>(index) >= modes.size())
    return false;
  out = modes[static_cast<std::size_t>(index)];
  return true;
}

bool HeadlessDisplay::CurrentMode(DisplayMode& out) const {
  if (!desktopReadable)
    return false;
  out = desktop;
  return true;
}

bool HeadlessDisplay::Refused(const DisplayMode& mode) const {
  // A display takes only the modes it has.
  return refuseModeChanges || std::find(modes.begin(), modes.end(), mode) == modes.end() ||
         std::find(refusedModes.begin(), refusedModes.end(), mode) != refusedModes.end();
}

bool HeadlessDisplay::TestMode(const DisplayMode& mode) const {
  return !Refused(mode);
}

bool HeadlessDisplay::EnterModeFullScreen(const DisplayMode& mode) {
  if (Refused(mode)) {
    calls_.push_back("EnterModeFullScreen " + Describe(mode) + " refused");
    return false;
  }
  shown_ = mode;
  changed_ = true;
  window_.SetFullScreen(true);
  calls_.push_back("EnterModeFullScreen " + Describe(mode));
  return true;
}

// Clearing changed_ makes Shown report the desktop again, even when a changed mode was running
// before.
bool HeadlessDisplay::EnterDesktopFullScreen() {
  if (refuseDesktopFullScreen) {
    calls_.push_back("EnterDesktopFullScreen refused");
    return false;
  }
  changed_ = false;
  window_.SetFullScreen(true);
  calls_.push_back("EnterDesktopFullScreen");
  return true;
}

// A call while the window is not full screen is left out of the log.
void HeadlessDisplay::LeaveFullScreen() {
  if (!window_.FullScreen())
    return;
  changed_ = false;
  window_.SetFullScreen(false);
  calls_.push_back("LeaveFullScreen");
}

// Each side falls back by itself: roomWidth 1000 and roomHeight 0 on a 1920x1080 desktop give
// 1000x1080.
bool HeadlessDisplay::WindowRoom(int& width, int& height) const {
  width = roomWidth > 0 ? roomWidth : desktop.width;
  height = roomHeight > 0 ? roomHeight : desktop.height;
  return true;
}

}  // namespace quill::platform
