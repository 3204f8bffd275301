// The checkpoint of the page state: taken before a menu script (the backlog menu, say) so that
// the live page can be put back afterwards. A menu script ends the page's click wait; its call
// frame keeps it for the return.
#include "text/c_text_win.h"

namespace quill {

void CTextWin::CheckpointPage() {
  page.fitCheck = 1;
  checkpoint.CopyFrom(page);
  backlog.MarkLivePage();
}

void CTextWin::RefillPageFromCheckpoint() {
  if (page.pageText.empty())
    page.pageText = checkpoint.previousPageText;
}

void CTextWin::EnterMenuScript() {
  EndClickWait();
  page.fitCheck = 1;
  autoMode.SuspendForMenu();
}

void CTextWin::RestoreCheckpoint() {
  backlog.LeaveView();
  page.CopyFrom(checkpoint);
  // A page the menu ended (a list's begin or pick clears the page) was the live page, back now.
  backlog.TakeBackLivePageCopies(checkpoint.pageText);
  backlogView = 0;
}

}  // namespace quill
