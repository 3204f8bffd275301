// The checkpoint of the page state: taken before a menu script (the backlog menu, say) so that
// the live page can be put back afterwards.
#include "text/c_text_win.h"

namespace quill {

void CTextWin::CheckpointPage() {
  page.fitCheck = 1;
  checkpoint.CopyFrom(page);
}

void CTextWin::RestoreCheckpoint() {
  backlog.scrollPosition = -1;
  page.CopyFrom(checkpoint);
  backlogView = 0;
}

}  // namespace quill
