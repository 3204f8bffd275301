// The click-wait icon: the picture sequence of "C:" that the page shows while it waits for a
// click, stepped by the renderer on the top layer like any other picture sequence.
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {

void CTextWin::TakeCachedWaitIcon(const LZW& lzw) {
  // A slot the cache has emptied takes the icon away too.
  const int icon = lzw.System().systemKeys.Get("C:");
  if (lzw.HasAnimationSlot(icon))
    clickWaitIcon = lzw.CachedAnimation(icon);
}

void CTextWin::StepWaitIcon(CDraw& draw, LZW& lzw, int frameMs, UpdateRectQueue& updates) {
  if (WaitIconSteps())
    draw.StepPictureAnimation(lzw, *clickWaitIcon, draw.TopLayer(), frameMs, updates);
}

void CTextWin::StopWaitIcon(CDraw& draw, LZW& lzw, UpdateRectQueue& updates) {
  if (WaitIconShown())
    draw.StopPictureAnimation(lzw, *clickWaitIcon, updates);
}

}  // namespace quill
