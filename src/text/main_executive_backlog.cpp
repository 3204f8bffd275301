// The backlog commands: a backlog menu script pages back and forward; the redraw commands then
// draw the page in view.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdBacklogBack() {
  textWin.BacklogBack();
}

void MainExecutive::CmdBacklogForward() {
  textWin.BacklogForward();
}

}  // namespace quill
