// The message window at a game reset: the page, the backlog and the choice windows of the game
// that ended go; the window's look and its settings stay.
#include "text/c_text_win.h"

namespace quill {

void CTextWin::ResetForNewGame() {
  shown = 0;
  EndPage();
  backlog.Clear();
  // A reset from a backlog menu leaves the live page in view, as the checkpoint's restore does.
  backlogView = 0;
  page.Reset();
  checkpoint.Reset();
  checkpointHeld = 0;
  // The next window command configures the window in full again.
  initialised = 0;
  menuActive = 0;
  choices_.EmptyLists();
  skip = 0;
}

}  // namespace quill
