// Going past a page: the click or skip mode that clears a shown page or ends a click wait inside
// one, the clear itself, and the click that finishes the typing first.
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {

void CTextWin::EndPageWait() {
  page.pageShown = 0;
  page.clickWait = 0;
}

void CTextWin::FinishTyping(bool held) {
  if (!WaitsForClick() && !held && shown != 0)
    speed_.ms = 0;
}

void CTextWin::ClearPage(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                         std::span<const int, 3> style, bool fastForward) {
  NewPage();
  EndPage();
  // A fast-forward puts the window back in one go when it ends.
  if (shown == 1 && !fastForward)
    ShowOnScreen(draw, lzw, updates, style);
}

bool CTextWin::AdvancePage(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                           std::span<const int, 3> style, bool skipMode, bool fastForward) {
  if (!WaitsForClick())
    return false;
  if (!skipMode && skip == 0)
    StopWaitIcon(draw, lzw, updates);
  if (PageShown()) {
    ClearPage(draw, lzw, updates, style, fastForward);
    EndPageWait();
    return true;
  }
  // A click wait inside a page (opcode 87) ends and the page goes on; without this nothing
  // could ever end it, since only a shown page is cleared.
  EndClickWait();
  return false;
}

}  // namespace quill
