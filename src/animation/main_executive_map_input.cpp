// Mouse moves over the clickable maps: the command's map while a choice waits, and the message
// window's button bar while a page waits.
#include "script/main_executive.h"

namespace quill {

int MainExecutive::MapButtonAt(const GGClickableMap& map, int x, int y, int enabledOnly) {
  if (map.indexBitmapNumber == -1)
    return map.regions.HitTest(x, y);
  if (x < 0 || y < 0)
    return -1;
  return map.HitTestIndexMap(x, y, enabledOnly);
}

void MainExecutive::HoverActiveMap(int x, int y) {
  if (activeMap == nullptr || draw.TransitionRunning())
    return;
  GGClickableMap& map = *activeMap;
  const int n = MapButtonAt(map, x, y, mapEnabledOnly);
  if (draw.SetHoverButton(map, lzw, n, 0, mapEnabledOnly, textWin.autoMode.Flag()) != 1)
    return;
  updateRects.Push(map.mapRect.AsRect());
  if (n >= 0 && static_cast<std::size_t>(n) < map.buttons.size()) {
    const BottonGG& b = *map.buttons[static_cast<std::size_t>(n)];
    if (b.hoverSound != -1 && (mapEnabledOnly == 0 || b.enabledFlag != 0))
      sound.PlaySystemSe(lzw, b.hoverSound);
  }
}

void MainExecutive::HoverMap(int x, int y) {
  CTextWin& w = textWin;
  if (fastForward.ReadAll() == 1 || w.shown == 0 || w.windowKind != 2 || draw.TransitionRunning() ||
      !w.WaitsForClick() || w.menuActive != 0)
    return;
  GGClickableMap& bar = w.CurrentBar();
  const int n = MapButtonAt(bar, x, y, 0);
  if (n >= 0 && static_cast<std::size_t>(n) < bar.buttons.size()) {
    const BottonGG& b = *bar.buttons[static_cast<std::size_t>(n)];
    if ((b.choiceInertFlag == 1 && choiceList.IsOpen()) ||
        (b.autoCondition == 1 && w.autoMode.Flag() != 0) ||
        (b.autoCondition == 2 && w.autoMode.Flag() == 0))
      return;
  }
  if (draw.SetHoverButton(bar, lzw, n, 0, 0, w.autoMode.Flag()) != 1)
    return;
  updateRects.Push(bar.mapRect.AsRect());
  if (n >= 0 && static_cast<std::size_t>(n) < bar.buttons.size() &&
      bar.buttons[static_cast<std::size_t>(n)]->hoverSound != -1)
    sound.PlaySystemSe(lzw, bar.buttons[static_cast<std::size_t>(n)]->hoverSound);
}

}  // namespace quill
