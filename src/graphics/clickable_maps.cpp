// The clickable maps of the archive and the map open for a pick.
#include "graphics/clickable_maps.h"

#include <algorithm>
#include <utility>

#include "archive/lzw.h"
#include "graphics/screen_transitions.h"

namespace quill {

// Both lists are rebuilt from empty in entry order, so a list index equals the archive entry
// number. The list owns its maps, so pointers that Map gave out earlier do not survive this call.
void ClickableMaps::LoadClickableMaps(LZW& lzw) {
  PartSets.clear();
  for (int i = 0; i < lzw.EntryCount('d'); ++i) {
    // The working part set doubles as the load buffer: it is emptied before each entry, copied
    // into the list, and emptied once more after the loop so that no archive data is left in it.
    currentPartSet.Clear();
    lzw.LoadPartSet(i, -1, currentPartSet);
    PartSets.push_back(currentPartSet);
  }
  currentPartSet.Clear();
  mapList.clear();
  for (int i = 0; i < lzw.EntryCount('e'); ++i) {
    // Each map has its own allocation, so raw pointers such as activeMap stay valid while the
    // vector grows.
    auto map = std::make_unique<GGClickableMap>();
    lzw.LoadClickableMap(i, -1, *map);
    mapList.push_back(std::move(map));
  }
}

GGClickableMap* ClickableMaps::Map(std::int32_t m) {
  return const_cast<GGClickableMap*>(std::as_const(*this).Map(m));
}

const GGClickableMap* ClickableMaps::Map(std::int32_t m) const {
  // An index of -1, as a save without an active map holds, ends here as null; RestoreSavedMap and
  // ReselectParkedMap rely on that.
  if (m < 0 || static_cast<std::size_t>(m) >= mapList.size())
    return nullptr;
  return mapList[static_cast<std::size_t>(m)].get();
}

int ClickableMaps::IndexOf(const GGClickableMap* map) const {
  const auto it =
      std::find_if(mapList.begin(), mapList.end(),
                   [map](const std::unique_ptr<GGClickableMap>& m) { return m.get() == map; });
  return it == mapList.end() ? -1 : static_cast<int>(it - mapList.begin());
}

void ClickableMaps::ClearPartSet(CDraw& draw, LZW& lzw, UpdateRectQueue& queue) {
  for (const std::int32_t p : currentPartSet.pictures) {
    // Only sprites without an owner are looked up. A picture of the set that is not on screen is
    // skipped, and its reference is not released either.
    const SpriteRecord sprite = draw.FindSprite(p, kNoOwner);
    if (sprite.picture == nullptr)
      continue;
    // Several sprites can share one picture, so it is placed for this record before its rectangle
    // is used for the removal.
    sprite.PlacePicture();
    draw.RemoveSpriteAndQueue(sprite, lzw, queue);
    lzw.ReleasePicture(p);
  }
  currentPartSet.Clear();
  // Only the open mark goes; activeMap and mapEnabledOnly keep their values until CloseActiveMap.
  mapOpen = 0;
  draw.RedrawAll();
  queue.Push(draw.ScreenRect());
}

void ClickableMaps::ResetAllButtons() {
  for (const std::unique_ptr<GGClickableMap>& map : mapList)
    map->ResetButtons();
}

bool ClickableMaps::OpenMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, std::int32_t m,
                            std::int32_t variable, std::int32_t transition, bool enabledOnly,
                            const Window& window) {
  GGClickableMap* map = Map(m);
  if (map == nullptr)
    return false;
  // A false enabledOnly does not lift a limit set earlier through LimitToEnabledButtons; that
  // limit holds for this opening too.
  if (enabledOnly)
    LimitToEnabledButtons();
  activeMap = map;
  map->resultVariable = variable;
  map->transitionCode = transition;
  if (map->indexBitmapNumber != -1)
    lzw.LoadIndexMap(*map);
  mapOpen = 1;
  // With the window hidden, the map keeps the transparency it had before.
  if (window.shown)
    map->transparency = window.transparency;
  // The change is staged before the transition starts, so the transition has something to reveal.
  // With kNoTransition it stays staged for a later one.
  draw.StageClickableMapShow(*map, lzw, mapEnabledOnly, window.autoMode);
  if (transition != kNoTransition)
    transitions.StartScreenTransition(transition, 1);
  return true;
}

bool ClickableMaps::EnableMapButton(std::int32_t m, std::int32_t b) {
  GGClickableMap* map = Map(m);
  return map != nullptr && map->EnableButton(b);
}

// Leaves mapOpen and mapEnabledOnly as they are; the pick itself ends through CloseActiveMap.
bool ClickableMaps::CloseMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, std::int32_t m,
                             std::int32_t transition) {
  GGClickableMap* map = Map(m);
  if (map == nullptr)
    return false;
  activeMap = map;
  map->transitionCode = transition;
  draw.StageClickableMapHide(*map, lzw, transition);
  if (transition != kNoTransition)
    transitions.StartScreenTransition(transition, 0);
  map->ResetButtons();
  return true;
}

void ClickableMaps::CloseActiveMap() {
  mapOpen = 0;
  activeMap = nullptr;
  mapEnabledOnly = 0;
}

void ClickableMaps::StageActiveMapShow(CDraw& draw, LZW& lzw, const Window& window) {
  if (mapOpen == 0 || activeMap == nullptr)
    return;
  // Taken even from a window that is not shown, unlike in OpenMap and TakeWindowTransparency.
  activeMap->transparency = window.transparency;
  draw.StageClickableMapShow(*activeMap, lzw, mapEnabledOnly, window.autoMode);
}

bool ClickableMaps::TakeWindowTransparency(const Window& window) {
  if (mapOpen == 0 || activeMap == nullptr)
    return false;
  if (window.shown)
    activeMap->transparency = window.transparency;
  return true;
}

// Needs an active map, since activeMap is dereferenced without a test.
void ClickableMaps::ReshowActiveMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions,
                                    UpdateRectQueue& queue, const Window& window,
                                    const std::function<void()>& redrawPage) {
  GGClickableMap& map = *activeMap;
  map.transitionCode = 0;
  if (map.indexBitmapNumber != -1)
    lzw.LoadIndexMap(map);
  if (window.shown)
    map.transparency = window.transparency;
  // Collects the sets whose sprites must go. With static sets 4 and 5, base set 7 and buttons on
  // sets 10 (enabled) and 11 (not enabled), an enabled-only map gives 4, 5, 7, 10; otherwise 11
  // joins them.
  std::vector<std::int32_t> sets = map.staticSets;
  if (map.baseSet != -1)
    sets.push_back(map.baseSet);
  for (const auto& b : map.buttons) {
    if (mapEnabledOnly != 0 && b->enabledFlag != 1)
      continue;
    sets.push_back(b->set);
    if (AnimationSet* s = draw.OwnerSet(b->set))
      s->ResetState();
  }
  // The old sprites go before the full redraw, so the screen and the page are drawn without the
  // map; staging then puts it on top for the transition.
  draw.EraseSpritesOf(sets);
  draw.RedrawAll();
  redrawPage();
  draw.StageClickableMapShow(map, lzw, mapEnabledOnly, window.autoMode);
  transitions.StartScreenTransition(map.transitionCode, 1);
  queue.Push(draw.ScreenRect());
}

ClickableMaps::SavedMap ClickableMaps::SavedOpenMap() const {
  SavedMap saved;
  saved.open = mapOpen;
  if (mapOpen == 0)
    return saved;
  // An open map without an active one is saved with -1 in all three fields, while a closed map
  // keeps the defaults, where enabledOnly is 0.
  if (activeMap == nullptr) {
    saved.enabledOnly = -1;
    return saved;
  }
  saved.mapIndex = activeMap->mapIndex;
  saved.resultVariable = activeMap->resultVariable;
  saved.enabledOnly = mapEnabledOnly;
  // The flags matter only in enabled-only mode. Three buttons with flags 1, 0, 1 are saved as that
  // list in button order; in the other mode the list stays empty.
  if (mapEnabledOnly == 1) {
    for (const auto& b : activeMap->buttons)
      saved.buttonEnabledFlags.push_back(b->enabledFlag);
  }
  return saved;
}

// With open 0, the active map and the enabled-only mode are left untouched.
void ClickableMaps::RestoreOpenMap(int open, int enabledOnly, GGClickableMap* map) {
  mapOpen = open;
  if (open == 0)
    return;
  mapEnabledOnly = enabledOnly;
  if (map != nullptr)
    activeMap = map;
}

void ClickableMaps::RestoreSavedMap(const SavedMap& saved) {
  // The hovers of the game left behind mean nothing to the loaded one.
  for (const std::unique_ptr<GGClickableMap>& m : mapList)
    m->ForgetHover();
  GGClickableMap* map = saved.open != 0 ? Map(saved.mapIndex) : nullptr;
  RestoreOpenMap(saved.open, saved.enabledOnly, map);
  if (map == nullptr)
    return;
  map->resultVariable = saved.resultVariable;
  // Flags go back by position, so the list must be no longer than the map's button list. An empty
  // list leaves the buttons' flags alone.
  for (std::size_t b = 0; b < saved.buttonEnabledFlags.size(); ++b)
    map->buttons[b]->enabledFlag = saved.buttonEnabledFlags[b];
}

int ClickableMaps::ButtonAt(int x, int y) const {
  return activeMap == nullptr ? -1 : activeMap->ButtonAt(x, y, mapEnabledOnly);
}

bool ClickableMaps::ActiveMapTakes(const CDraw& draw, int index) const {
  if (mapOpen == 0 || draw.TransitionRunning() || activeMap == nullptr || index < 0 ||
      static_cast<std::size_t>(index) >= activeMap->buttons.size())
    return false;
  return mapEnabledOnly == 0 ||
         activeMap->buttons[static_cast<std::size_t>(index)]->enabledFlag == 1;
}

// The state is tested before the hit test; ActiveMapTakes then turns down a miss (-1) and, in
// enabled-only mode, a button whose flag is not 1.
int ClickableMaps::ClickedButton(const CDraw& draw, int x, int y) const {
  if (mapOpen == 0 || draw.TransitionRunning() || activeMap == nullptr)
    return -1;
  const int i = ButtonAt(x, y);
  return ActiveMapTakes(draw, i) ? i : -1;
}

// Tests neither mapOpen nor a running transition, unlike CancelValue. Any down other than 1 counts
// as a turn up.
std::int32_t ClickableMaps::WheelValue(int down) const {
  if (activeMap == nullptr)
    return -1;
  return down == 1 ? activeMap->wheelDownValue : activeMap->wheelUpValue;
}

std::int32_t ClickableMaps::CancelValue(const CDraw& draw) const {
  if (mapOpen == 0 || draw.TransitionRunning() || activeMap == nullptr)
    return -1;
  return activeMap->cancelValue;
}

// The index is not checked, so it must be one that ActiveMapTakes accepted. The values are copied
// and outlive EndPick.
ClickableMaps::Pick ClickableMaps::PickOf(int index) const {
  const BottonGG& b = *activeMap->buttons[static_cast<std::size_t>(index)];
  return {activeMap->resultVariable, b.value, b.script, b.snapshotFlag == 1};
}

void ClickableMaps::EndPick(bool resetButtons) {
  // The reset must come first, because CloseActiveMap sets activeMap to null.
  if (resetButtons)
    activeMap->ResetButtons();
  CloseActiveMap();
}

std::int32_t ClickableMaps::HoverActiveMap(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, int x,
                                           int y, int autoMode) {
  if (activeMap == nullptr || draw.TransitionRunning())
    return -1;
  GGClickableMap& map = *activeMap;
  const int n = ButtonAt(x, y);
  // A miss is passed on as -1 too, so the map learns that the pointer left its buttons.
  if (draw.SetHoverButton(map, lzw, n, 0, mapEnabledOnly, autoMode) != 1)
    return -1;
  // Queued before n is tested, so that leaving a button also updates the screen although no sound
  // follows.
  queue.Push(map.mapRect.AsRect());
  if (n < 0 || static_cast<std::size_t>(n) >= map.buttons.size())
    return -1;
  const BottonGG& b = *map.buttons[static_cast<std::size_t>(n)];
  return mapEnabledOnly == 0 || b.enabledFlag != 0 ? b.hoverSound : -1;
}

void ClickableMaps::ParkActiveMap(CDraw& draw, LZW& lzw, UpdateRectQueue& queue,
                                  const Window& window) {
  // The map is remembered by list index, not by pointer; one not in the list gives -1, and
  // ReselectParkedMap then keeps the current active map.
  parkedMapIndex = IndexOf(activeMap);
  mapReselectPending = 1;
  if (window.shown)
    activeMap->transparency = window.transparency;
  draw.ShowClickableMap(*activeMap, lzw, mapEnabledOnly, window.autoMode);
  queue.Push(activeMap->mapRect.AsRect());
}

void ClickableMaps::ReselectParkedMap() {
  if (mapReselectPending != 1)
    return;
  if (GGClickableMap* map = Map(parkedMapIndex))
    activeMap = map;
  mapReselectPending = 0;
}

void ClickableMaps::Reset() {
  mapOpen = 0;
  mapEnabledOnly = 0;
}

}  // namespace quill
