// The message window's bar buttons under the mouse and the keys.
#include "text/bar_buttons.h"

namespace quill {

const BottonGG* BarButtons::Button(int index) {
  const GGClickableMap& bar = window_.CurrentBar();
  // The sign is tested before the cast, which would turn -1 into a huge index, so -1 gives null.
  if (index < 0 || static_cast<std::size_t>(index) >= bar.Buttons().size())
    return nullptr;
  return bar.Buttons()[static_cast<std::size_t>(index)].get();
}

int BarButtons::ButtonAt(int x, int y) {
  return window_.CurrentBar().ButtonAt(x, y, 0);
}

std::int32_t BarButtons::Hover(int x, int y, bool choiceListOpen) {
  const CTextWin& w = window_;
  if (!w.Shown() || !w.IsButtonBar() || draw_.TransitionRunning() || !w.WaitsForClick() ||
      w.MenuActive())
    return -1;
  GGClickableMap& bar = window_.CurrentBar();
  const int n = bar.ButtonAt(x, y, 0);
  const BottonGG* b = Button(n);
  // A held button returns before SetHoverButton is called, so nothing is queued for redraw and no
  // sound is given.
  if (b != nullptr && Held(*b, choiceListOpen))
    return -1;
  // Any result but 1 queues no redraw and gives no sound; with 1 and no button under the mouse,
  // the bar is still queued but -1 is returned.
  if (draw_.SetHoverButton(bar, lzw_, n, 0, 0, w.AutoAdvance().Flag()) != 1)
    return -1;
  queue_.Push(bar.MapRect().AsRect());
  return b != nullptr ? b->hoverSound : -1;
}

bool BarButtons::Held(const BottonGG& button, bool choiceListOpen) const {
  return button.HeldFor(choiceListOpen, window_.AutoAdvance().Flag());
}

void BarButtons::Press(int index) {
  GGClickableMap& bar = window_.CurrentBar();
  draw_.PressBarButton(bar, lzw_, index);
  window_.MarkButtonBarWindow();
  queue_.Push(bar.MapRect().AsRect());
}

void BarButtons::Release(int enabledOnly) {
  GGClickableMap& bar = window_.CurrentBar();
  bar.Unfreeze();
  // Press queues the bar's rectangle every time; here it is queued only when SetHoverButton
  // returns 1.
  if (draw_.SetHoverButton(bar, lzw_, -1, 1, enabledOnly, window_.AutoAdvance().Flag()) == 1)
    queue_.Push(bar.MapRect().AsRect());
}

}  // namespace quill
