// The skip-mode and fast-forward commands (save/page_flow.h holds their rules), and the page
// checkpoint that a menu's refused skip to unread text goes back to.
#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdSkipMode() {
  pageFlow.StartSkip();
}

void MainExecutive::CmdEndSkipAll() {
  pageFlow.EndSkip();
  if (fastForward.Running())
    pageFlow.EndFastForward();
  fastForward.Stop();
}

void MainExecutive::CmdSkipToUnread() {
  const int answer = platform_.messageBox.Show(resources::kSkipToUnreadQuestion, caption.Text(),
                                               platform::MB_YESNO | platform::MB_ICONQUESTION);
  if (answer != platform::IDYES)
    return;
  // With no read text after the menu's page there is nothing to pass over.
  if (parkedChoiceWindows.Parked() || readMarks.MenuNextLineRead() != 1) {
    CmdRebuildTextWindow();
    return;
  }
  fastForward.StartToUnread();
}

void MainExecutive::CmdCheckpointPage() {
  textWin.CheckpointFonts();
  textWin.CheckpointPage();
}

void MainExecutive::CmdRebuildTextWindow() {
  if (textWin.RestoreCheckpointFonts() && textWin.Shown())
    textScreen.Show();
  textWin.RestoreCheckpoint();
  textScreen.RedrawPage();
}

}  // namespace quill
