// The archive's part sets and clickable maps, and the map a command opened for a pick: whether
// it is open, whether only its enabled buttons take part, and the map a menu script's return
// selects again after the menu put it aside.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "animation/part_set.h"
#include "graphics/c_draw.h"
#include "graphics/gg_clickable_map.h"
#include "graphics/update_rect_queue.h"

namespace quill {

class LZW;
class ScreenTransitions;

class ClickableMaps {
 public:
  // The transition code that leaves a map's change for the next transition.
  static constexpr std::int32_t kNoTransition = 9999;

  // The message window as the maps see it.
  struct Window {
    bool shown = false;
    std::uint8_t transparency = 0;
    int autoMode = 0;
  };

  // Start-up: every part set ('d') and clickable map ('e') of the archive, in entry order.
  void LoadClickableMaps(LZW& lzw);
  const std::vector<PartSet>& AllPartSets() const { return PartSets; }
  // The working part set of the part-set commands.
  PartSet& CurrentPartSet() { return currentPartSet; }
  const PartSet& CurrentPartSet() const { return currentPartSet; }
  std::size_t MapCount() const { return mapList.size(); }
  const std::vector<std::unique_ptr<GGClickableMap>>& Maps() const { return mapList; }
  // Map m of the list, or none for a number past it.
  GGClickableMap* Map(std::int32_t m);
  const GGClickableMap* Map(std::int32_t m) const;
  // The list index of a map, -1 for one not in the list.
  int IndexOf(const GGClickableMap* map) const;
  // Opcode 33: the current part set's pictures come off the screen, the part set is emptied
  // and no map counts as open; the whole screen is drawn again.
  void ClearPartSet(CDraw& draw, LZW& lzw, UpdateRectQueue& queue);
  // A new game: every map's buttons back to their rest.
  void ResetAllButtons();

  int MapOpen() const { return mapOpen; }
  int MapEnabledOnly() const { return mapEnabledOnly; }
  // The map the last map command opened (or closed); none once a pick closed it.
  GGClickableMap* ActiveMap() const { return activeMap; }

  // The map commands; each is false, with nothing changed, for a number past the map list.
  // Opens map m for a pick into variable (only its enabled buttons with enabledOnly): it
  // becomes the active map, staged to show with the transition, which starts unless it is
  // kNoTransition.
  bool OpenMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, std::int32_t m,
               std::int32_t variable, std::int32_t transition, bool enabledOnly,
               const Window& window);
  // Only the enabled buttons of the next opened map take part, until a pick closes it.
  void LimitToEnabledButtons() { mapEnabledOnly = 1; }
  // Enables button b (from 0) of map m for an enabled-only opening; false for a button past
  // its list too.
  bool EnableMapButton(std::int32_t m, std::int32_t b);
  // Stages map m's hiding for the transition, which starts unless it is kNoTransition; it
  // becomes the active map, its buttons back at rest.
  bool CloseMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, std::int32_t m,
                std::int32_t transition);
  // The pick is over: no map open, none active, every button takes part again.
  void CloseActiveMap();
  // Shows the active map's change again with the window's transparency (after the window's
  // look changed).
  void StageActiveMapShow(CDraw& draw, LZW& lzw, const Window& window);
  // The open map waiting for a pick takes the shown window's transparency for what it draws
  // from now on; false when no map waits.
  bool TakeWindowTransparency(const Window& window);
  // A loaded game's open map shown again as its opening showed it: the map's sprites of the
  // loaded display list go and its buttons' sets are put back off screen, the screen is drawn
  // again with the page redrawPage draws, and the map is staged over it and revealed by its
  // transition. The save does not keep the map's transition code: the immediate one shows it.
  void ReshowActiveMap(CDraw& draw, LZW& lzw, ScreenTransitions& transitions,
                       UpdateRectQueue& queue, const Window& window,
                       const std::function<void()>& redrawPage);
  // What a saved game keeps of the open map: when open, the map's index, its result variable
  // and enabled-only (-1 each without an active map), and with enabled-only each button's
  // enabled flag.
  struct SavedMap {
    std::int32_t open = 0;
    std::int32_t mapIndex = -1;
    std::int32_t resultVariable = -1;
    std::int32_t enabledOnly = 0;
    std::vector<std::int32_t> buttonEnabledFlags;
  };
  SavedMap SavedOpenMap() const;
  // The open map as a saved game keeps it: open or not, then (when open) enabled-only and
  // the map (none leaves the active map as it is).
  void RestoreOpenMap(int open, int enabledOnly, GGClickableMap* map);
  // The open map of a loaded game put back as SavedOpenMap gave it, with its result variable
  // and its buttons' enabled flags; no map keeps a button hovered.
  void RestoreSavedMap(const SavedMap& saved);

  // The active map's button under (x, y), -1 for none.
  int ButtonAt(int x, int y) const;
  // The open active map takes a pick of button index (not while a transition runs).
  bool ActiveMapTakes(const CDraw& draw, int index) const;
  // The button a click at (x, y) picks on the open map, -1 for none.
  int ClickedButton(const CDraw& draw, int x, int y) const;
  // The value a wheel turn (down 1) or a cancel gives the open map's pick, -1 for none.
  std::int32_t WheelValue(int down) const;
  std::int32_t CancelValue(const CDraw& draw) const;
  // What picking button index of the open map gives: the value for the map's result variable
  // (-1: none), the script it calls (-1: none) and whether the game is kept for the script's
  // save screens. The caller carries it out before EndPick.
  struct Pick {
    std::int32_t variable = -1;
    std::int32_t value = -1;
    std::int32_t script = -1;
    bool snapshot = false;
  };
  Pick PickOf(int index) const;
  // The active map's pick is over, with its buttons back at rest when resetButtons.
  void EndPick(bool resetButtons);
  // A mouse move over the open map: the hovered button drawn and queued; the hover sound to
  // play, -1 for none.
  std::int32_t HoverActiveMap(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, int x, int y,
                              int autoMode);

  // A menu script puts the open map aside: it is shown as it stands and its return selects it
  // again (ReselectParkedMap); a reset or a loaded game forgets it.
  void ParkActiveMap(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, const Window& window);
  void ReselectParkedMap();
  void ForgetParkedMap() { mapReselectPending = 0; }
  int MapReselectPending() const { return mapReselectPending; }

  // No map open: the start-up's rest.
  void Reset();

 private:
  std::vector<PartSet> PartSets;
  PartSet currentPartSet;
  std::vector<std::unique_ptr<GGClickableMap>> mapList;
  int mapOpen = 0;
  int mapEnabledOnly = 0;
  GGClickableMap* activeMap = nullptr;
  int mapReselectPending = 0;
  int parkedMapIndex = 0;
};

}  // namespace quill
