// Menu 130, the main window's menu bar, and its command ids.
#pragma once

#include "platform/menu.h"

namespace quill::resources {

inline constexpr unsigned kCmdExit = 32771;
inline constexpr unsigned kCmdFullScreen = 32772;
inline constexpr unsigned kCmdAbout = 32802;
inline constexpr unsigned kCmdSettings = 32813;
inline constexpr unsigned kCmdKeyHelp = 32815;  // not on the menu; reachable as a command only
inline constexpr unsigned kDefaultTextSpeedMenuId = 32781;

platform::Menu LoadMenu130();

}  // namespace quill::resources
