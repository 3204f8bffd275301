// The choice windows around a menu script: an open choice list is copied aside and taken off
// before the menu script runs, and shown again with the same items and highlight on the tick
// after its return; an open map is drawn again and selected again afterwards.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

void MainExecutive::KeepFrameTiles() {
  std::vector<std::shared_ptr<CPicture>>& tiles = textWin.popupWin.tiles;
  if (!tiles.empty()) {
    keptFrameTiles = tiles;
  } else {
    tiles = std::move(keptFrameTiles);
    keptFrameTiles.clear();
  }
}

int MainExecutive::SuspendChoiceWindows() {
  CTextWin& w = textWin;
  if (choiceListOpen == 1) {
    w.rememberedHighlightIndex = w.highlightIndex;
    parkedSelectWin.CopyFrom(w.selectWin);
    KeepFrameTiles();
    parkedPopupWin.CopyFrom(w.popupWin);
    parkedSelectpopWin.CopyFrom(w.selectpopWin);
    parkedChoiceKind = w.page.choiceKind;
    choiceWindowsParked = 1;
    choiceListOpen = 0;
    mode = ModeNormal;
    // Only the popup and the select-pop show a picture; the sprite is let go with it, so that no
    // later removal reads a picture that is gone.
    if ((parkedChoiceKind == 3 || parkedChoiceKind == 4) && choiceSprite.picture != nullptr) {
      RemoveSpriteAndRedraw(choiceSprite, 1);
      choiceSprite.picture.reset();
    }
    // The built pictures are made again from the copies after the return.
    w.popupWin.popupPicture.reset();
    w.selectpopWin.listPicture.reset();
    w.selectWin.Reset();
    w.popupWin.Reset();
    w.selectpopWin.Reset();
    w.popupWin.laidOut = 0;
    w.selectpopWin.built = 0;
  } else if (mapOpen == 1 && activeMap != nullptr) {
    const auto it = std::find_if(
        clickableMaps.begin(), clickableMaps.end(),
        [this](const std::unique_ptr<GGClickableMap>& m) { return m.get() == activeMap; });
    parkedMapIndex = it == clickableMaps.end() ? -1 : static_cast<int>(it - clickableMaps.begin());
    mapReselectPending = 1;
    if (w.shown != 0)
      activeMap->transparency = w.transparency;
    draw.ShowClickableMap(*activeMap, lzw, mapEnabledOnly, w.autoMode);
    QueueDirtyRect(activeMap->mapRect.AsRect());
  } else {
    return 0;
  }
  w.EndClickWait();
  return 1;
}

void MainExecutive::RestoreChoiceWindows() {
  CTextWin& w = textWin;
  menuSnapshot = 0;
  if (choiceWindowsParked == 1) {
    const int kind = parkedChoiceKind;
    w.page.choiceKind = kind;
    w.highlightIndex = w.rememberedHighlightIndex;
    w.selectWin.CopyFrom(parkedSelectWin);
    if (kind == 3) {
      KeepFrameTiles();
      w.popupWin.CopyFrom(parkedPopupWin);
    } else if (kind == 4) {
      w.selectpopWin.CopyFrom(parkedSelectpopWin);
    }
    // The copies own no built picture; the cached pictures they share stay with the cache.
    parkedPopupWin.popupPicture.reset();
    parkedSelectpopWin.listPicture.reset();
    choiceWindowsParked = 0;
    choiceListOpen = 1;
    mode = ModeChoice;
    RedrawTextWindow();
    if (kind == 1 || kind == 2) {
      w.selectWin.redraw = 1;
      DrawChoiceWindow();
    } else if (kind == 3) {
      w.popupWin.redraw = 1;
      BuildPopupChoice();
    } else if (kind == 4) {
      w.selectpopWin.redraw = 1;
      BuildSelectpopChoice();
    }
    w.page.clickWait = 1;
  }
  if (mapReselectPending == 1) {
    if (parkedMapIndex >= 0 && static_cast<std::size_t>(parkedMapIndex) < clickableMaps.size())
      activeMap = clickableMaps[static_cast<std::size_t>(parkedMapIndex)].get();
    mapReselectPending = 0;
  }
}

void MainExecutive::DiscardParkedChoiceWindows() {
  choiceWindowsParked = 0;
  parkedSelectWin.Reset();
  parkedPopupWin.Reset();
  parkedSelectpopWin.Reset();
  mapReselectPending = 0;
}

}  // namespace quill
