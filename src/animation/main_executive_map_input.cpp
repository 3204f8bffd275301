// Mouse moves over the message window's button bar while a page waits.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::HoverMap(int x, int y) {
  CTextWin& w = textWin;
  // The bar is looked up only once the window is known to show one and to wait for a click.
  if (fastForward.ReadAll() == 1 || !w.Shown() || !w.IsButtonBar() || draw.TransitionRunning() ||
      !w.WaitsForClick() || w.MenuActive())
    return;
  GGClickableMap& bar = w.CurrentBar();
  const int n = bar.ButtonAt(x, y, 0);
  // An n outside the list skips the held check and the sound, but still goes to SetHoverButton.
  const bool onButton = n >= 0 && static_cast<std::size_t>(n) < bar.buttons.size();
  if (onButton &&
      bar.buttons[static_cast<std::size_t>(n)]->HeldFor(choiceList.IsOpen(), w.autoMode.Flag()))
    return;
  // Only a result of 1 queues the bar's rectangle and lets the hover sound play.
  if (draw.SetHoverButton(bar, lzw, n, 0, 0, w.autoMode.Flag()) != 1)
    return;
  updateRects.Push(bar.mapRect.AsRect());
  if (onButton && bar.buttons[static_cast<std::size_t>(n)]->hoverSound != -1)
    sound.PlaySystemSe(lzw, bar.buttons[static_cast<std::size_t>(n)]->hoverSound);
}

}  // namespace quill
