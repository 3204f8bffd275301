// Putting a save image back into the engine: the image is checked whole first, so that a
// damaged, truncated or foreign one leaves the running game exactly as it was; then what runs
// is silenced and emptied, every blob goes back to its object, and the script position, the
// pictures, the message window, the choice picture or the open map and the sound come back.
#include <algorithm>
#include <vector>

#include "save/save_image.h"
#include "script/main_executive.h"

namespace quill {
namespace {

// Choice-window kinds with a picture of their own.
constexpr int kPopupKind = 3;
constexpr int kSelectpopKind = 4;

}  // namespace

bool MainExecutive::ApplySaveImage() {
  SavedGames::Check check = SavedGames::Check::Damaged;
  const std::optional<SavedGames::PreparedImage> prepared = savedGames.Prepare(check);
  // The script is the last check: an entry that cannot be read any more leaves the running one.
  if (!prepared || lzw.LoadScript(prepared->executive.scriptNumber) == 0)
    return false;
  const SaveImageParts& parts = prepared->parts;

  draw.ClearDisplayList(lzw);
  sound.SilenceForLoad();
  for (auto& [number, picture] : lzw.pictureCache) {
    if (number >= 0)
      picture.reset();
  }

  savedGames.RestoreCaption(parts);

  savedGames.LoadExecutiveBlob(parts);
  textWin.SwitchLayoutTo(textWin.FullScreenTextLayout());
  textWin.ForgetPreviousPage();
  savedGames.LoadPartBlobs(parts);
  draw.ClearSurface();

  cursor.SeekSavedLine();
  if (textWin.clickWaitIcon != nullptr)
    draw.EraseAnimationFrameSprites(*textWin.clickWaitIcon);

  playingSets.RestartAfterLoad(draw, lzw);
  draw.RestoreNumberDisplays(lzw, updateRects, [this](std::int32_t v) { return GetVariable(v); });
  draw.RedrawAll();
  textWin.InitWindow(lzw, draw.animationSets);
  playerSettings.SetTextStyleSetting(textWin.TextStyle());

  if (clickableMaps.MapOpen() == 0) {
    textWin.ShowOnScreen(draw, lzw, updateRects, playerSettings.TextStyleSetting());
    if (textWin.Shown() && fastForward.SkipMode() == 0 && textWin.IsButtonBar()) {
      GGClickableMap& bar = textWin.CurrentBar();
      bar.frozenFlag = 0;
      if (draw.SetHoverButton(bar, lzw, -1, 1, clickableMaps.MapEnabledOnly(),
                              textWin.autoMode.Flag()) != 0)
        updateRects.Push(bar.mapRect.AsRect());
    }
  }
  textWin.SetMenuActive(false);
  textWin.ForgetParkedClickWait();
  sound.Load();
  sound.RestartAfterLoad(lzw);

  if (clickableMaps.MapOpen() == 0) {
    updateRects.Push(draw.ScreenRect());
    textWin.RemakeFonts();
    RedrawTextWindow();
    // The in-window list comes back with the page; only the popup and select-pop lists have a
    // picture of their own to build.
    if (choiceList.Flag() == 1) {
      if (textWin.ChoiceKind() == kPopupKind)
        BuildPopupChoice();
      else if (textWin.ChoiceKind() == kSelectpopKind)
        BuildSelectpopChoice();
    }
    if (playingSets.SetsPlaying() == 1 && !draw.TransitionRunning() && !choiceList.IsOpen())
      playingSets.TickAnimationSets(draw, lzw, updateRects, frameMs, textWin.ForSetTick());
    parkedChoiceWindows.Forget();
    clickableMaps.ForgetParkedMap();
    if (textWin.autoMode.ResumeKept())
      textWin.autoMode.RestartCount();
    textWin.RestoreTextSpeed();
    menuScripts.ForgetSnapshot();
    CmdRightClickOn();
  } else if (clickableMaps.ActiveMap() != nullptr) {
    ReshowActiveMap();
  }
  return true;
}

void MainExecutive::ReshowActiveMap() {
  GGClickableMap& map = *clickableMaps.ActiveMap();
  map.transitionCode = 0;
  if (map.indexBitmapNumber != -1)
    lzw.LoadIndexMap(map);
  if (textWin.Shown())
    map.transparency = textWin.Transparency();
  // The map's sprites of the stored display list go, and the map is drawn again at once from
  // its sets put back to "not shown"; showing the stored snapshots instead would paint the
  // emptied transition pictures over the screen.
  std::vector<std::int32_t> sets = map.staticSets;
  if (map.baseSet != -1)
    sets.push_back(map.baseSet);
  for (const auto& b : map.buttons) {
    if (clickableMaps.MapEnabledOnly() != 0 && b->enabledFlag != 1)
      continue;
    sets.push_back(b->set);
    if (AnimationSet* s = draw.OwnerSet(b->set)) {
      s->state = s->previousState = s->placement = s->previousPlacement = -1;
      s->stateChangedFlag = s->placementChangedFlag = 0;
      s->animatedFlag = 0;
      s->effectCode = -1;
      s->effectAmplitude = s->effectInterval = s->effectPhase = s->effectElapsed = 0;
    }
  }
  std::erase_if(draw.displayList, [&](const auto& entry) {
    return std::find(sets.begin(), sets.end(), entry.second.owner) != sets.end();
  });
  draw.RedrawAll();
  // The page under the map is drawn again too; without it the loaded window stays empty.
  textWin.RemakeFonts();
  RedrawTextWindow();
  draw.ShowClickableMap(map, lzw, clickableMaps.MapEnabledOnly(), textWin.autoMode.Flag());
  updateRects.Push(draw.ScreenRect());
  mode = ModeChoice;
  parkedChoiceWindows.Forget();
  textWin.EndClickWait();
}

}  // namespace quill
