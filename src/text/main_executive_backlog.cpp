// The backlog commands: a backlog menu script pages back and forward; the redraw commands then
// draw the page in view.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdBacklogBack() {
  if (textWin.BacklogBack() == 1)
    textWin.backlogView = 1;
}

void MainExecutive::CmdBacklogForward() {
  if (textWin.BacklogForward() == 1)
    textWin.backlogView = 1;
}

}  // namespace quill
