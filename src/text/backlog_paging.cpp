// Paging through the backlog: the page in view becomes the message window's page text, and the
// redraw commands show it (in the hover colour when the page has a voice).
#include "text/c_text_win.h"

namespace quill {

int CTextWin::BacklogBack() {
  const std::int32_t s = backlog.scrollPosition + 1;
  // Past the oldest page the view stays on it; an empty backlog still leaves the live page, so
  // that nothing is appended until the checkpoint is restored.
  if (s < static_cast<std::int32_t>(backlog.texts.size()) || backlog.texts.empty())
    backlog.scrollPosition = s;
  return ShowBacklogPage();
}

int CTextWin::BacklogForward() {
  if (backlog.scrollPosition > 0 && !backlog.texts.empty())
    --backlog.scrollPosition;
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
