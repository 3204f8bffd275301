#include "resources/menu130.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::RestartFullScreen() {
  if (!playerSettings.LeaveFullScreenForRestart())
    return;
  // Sent, so the switch has run when this returns.
  platform_.window.SendMessage({platform::WM_COMMAND, resources::kCmdFullScreen, 0});
}

}  // namespace quill
