// The message window on the screen: shown at once or staged for a transition, and its page drawn
// again over the window's graphics. The picture of a kind-0 window stands on the top layer under
// the text, as a sprite of no set, so that every redraw of the pictures under the window draws
// it again. A kind-2 window is its button bar.
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/screen_transitions.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {

void CTextWin::PutWindowPicture(CDraw& draw, UpdateRectQueue& updates, bool redrawArea) {
  const std::shared_ptr<CPicture>& picture = windowPicture;
  // Already shown, it stays, even when a staged scene change marked it to leave.
  if (picture == nullptr || draw.KeepSprite(picture->number, kNoOwner))
    return;
  // Off the screen it missed the settings' pass over the sprites, and at start-up it has not had
  // the saved transparency yet: it takes the window's byte as it comes on.
  picture->alphaCut = options_.transparency;
  const Rect at = windowRect;
  draw.AddSprite(picture, picture->number, at.left, at.top, draw.TopLayer(), kNoOwner, 1,
                 kStageSettled, -1);
  if (redrawArea) {
    draw.RedrawRect(at);
    updates.Push(at);
  }
}

void CTextWin::TakeWindowPictureOff(CDraw& draw, UpdateRectQueue& updates) {
  const std::shared_ptr<CPicture>& picture = windowPicture;
  if (picture == nullptr || draw.FindSprite(picture->number, kNoOwner).picture == nullptr)
    return;
  draw.EraseSprite(picture->number, kNoOwner);
  draw.RedrawRect(windowRect);
  updates.Push(windowRect);
}

void CTextWin::HideBar(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, int transition) {
  GGClickableMap& bar = CurrentBar();
  // The hide forgets the default button; the bar keeps it for its next showing.
  const int defaultButton = bar.DefaultButton();
  draw.StageClickableMapHide(bar, lzw, transition);
  if (transition != 9999)
    transitions.StartScreenTransition(transition, 0);
  bar.SetDefaultButton(defaultButton);
}

void CTextWin::ShowWithTransition(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                                  ScreenTransitions& transitions, std::span<const int, 3> style,
                                  int transition) {
  StageShow(draw, lzw, updates);
  if (transition != 9999)
    transitions.StartScreenTransition(transition, 1);
  if (windowKind == 2)
    shown = 1;
  ApplyTextStyle(style);
}

bool CTextWin::BarWantsHoverRefresh() {
  return windowKind == 2 && shown != 0 && menuActive == 0 && CurrentBar().Frozen();
}

void CTextWin::ShowOnScreen(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                            std::span<const int, 3> style) {
  if (windowKind == 2) {
    // The bar's pictures need not cover the text: the old page goes with the area under it.
    const Rect text = TextAreaWithReach();
    draw.RedrawRect(text);
    updates.Push(text);
    GGClickableMap& bar = CurrentBar();
    draw.SetHoverButton(bar, lzw, -1, 0, 0, autoMode.Flag());
    draw.ShowClickableMap(bar, lzw, 0, autoMode.Flag());
    updates.Push(bar.MapRect().AsRect());
    shown = 1;
  } else {
    if (windowKind == 0)
      PutWindowPicture(draw, updates, false);
    const Rect area = platform::UnionRect(windowRect, TextAreaWithReach());
    if (!area.IsEmpty()) {
      draw.RedrawRect(area);
      updates.Push(area);
    }
  }
  ApplyTextStyle(style);
}

void CTextWin::StageShow(CDraw& draw, LZW& lzw, UpdateRectQueue& updates) {
  if (windowKind == 2)
    draw.StageClickableMapShow(CurrentBar(), lzw, 0, autoMode.Flag());
  else if (windowKind == 0)
    PutWindowPicture(draw, updates, true);
}

void CTextWin::RedrawPageOnScreen(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                                  std::span<const int, 3> style) {
  MakePendingFonts();
  if (!PageRedrawWanted())
    return;
  // The page is drawn on the window graphics again, never over the text on the screen: glyphs
  // blend with what lies under them, and another page (the backlog's) must not show through.
  // A bar the script has hidden is not brought back: only the area under its text is redrawn.
  if (shown != 0) {
    ShowOnScreen(draw, lzw, updates, style);
  } else {
    const Rect text = TextAreaWithReach();
    draw.RedrawRect(text);
    updates.Push(text);
  }
  if (windowKind == 2 && page.pageText.empty())
    return;
  Redraw(draw);
  updates.Push(changedRect);
}

void CTextWin::RedrawOverChange(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                                std::span<const int, 3> style) {
  // The window graphics are drawn again under anti-aliased text, but only for a shown window:
  // for a bar the script has hidden that would bring the bar back.
  if (options_.antiAlias == 1 && shown == 1)
    ShowOnScreen(draw, lzw, updates, style);
  if (Redraw(draw) != 0)
    updates.Push(changedRect);
}

}  // namespace quill
