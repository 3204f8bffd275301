// Paging through the backlog: the page in view becomes the message window's page text, and the
// redraw commands show it (in the hover colour when the page has a voice).
#include "text/c_text_win.h"

namespace quill {

int CTextWin::BacklogBack() {
  backlog.ScrollBack();
  return ShowBacklogPage();
}

int CTextWin::BacklogForward() {
  backlog.ScrollForward();
  return ShowBacklogPage();
}

int CTextWin::ShowBacklogPage() {
  std::string text = backlog.TextAtScroll();
  if (text.empty())
    return 0;
  page.pageText = std::move(text);
  backlogView = 1;
  return 1;
}

}  // namespace quill
