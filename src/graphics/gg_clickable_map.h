// A clickable map ('e' entry, and the message window's button bars): animation sets drawn as a
// menu with buttons found by rectangle or by an index picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "animation/botton_gg.h"
#include "base/c_data.h"
#include "base/region_list.h"
#include "graphics/c_picture.h"

namespace quill {

class ClickableMaps;

class GGClickableMap : public CData {
 public:
  // Bytes of a whole stored button record without pairs: set, four sides, four pair counts
  // and seven values.
  static constexpr std::size_t kButtonBytes = 64;
  static constexpr std::size_t kPairBytes = 8;

  GGClickableMap();
  ~GGClickableMap() override;
  GGClickableMap(const GGClickableMap&) = delete;
  GGClickableMap& operator=(const GGClickableMap&) = delete;

  void Reset();
  void ResetButtons();
  // No button counts as hovered, so the next mouse move lights the one under the mouse and
  // plays its sound; a button left in the hover state goes back to normal.
  void ForgetHover();
  // Fills the map from a record; lists are held to what the bytes hold.
  void Read(std::span<const std::uint8_t> record);
  // The first button (enabled ones only with enabledOnly 1) whose colour index is the index
  // bitmap's byte under (x, y); -1 for none or a point outside the bitmap.
  int HitTestIndexMap(int x, int y, int enabledOnly) const;
  // The button under (x, y), by the index bitmap or by the rectangles; -1 for none.
  int ButtonAt(int x, int y, int enabledOnly) const;
  // Enables button b (from 0) for an enabled-only opening; false for a number past the list.
  bool EnableButton(std::int32_t b);

  void Save() override;
  void Load() override;

  // The map's number in the archive's list, which a saved game names it by.
  void SetMapIndex(std::int32_t i) { mapIndex = i; }
  // The message window's button bars draw their sets as bar sets.
  void MakeBar() { barFlag = 1; }
  void TakeIndexBitmap(std::shared_ptr<CPicture> picture) { indexBitmap = std::move(picture); }
  // The alpha cut of the map's pictures: the message window's transparency while it is shown.
  void TakeTransparency(std::uint8_t t) { transparency = t; }
  // A pressed bar button with selected pairs holds the bar's states until the press is let go.
  void Freeze() { frozenFlag = 1; }
  void Unfreeze() { frozenFlag = 0; }
  // The button selected for good (-1 none), whose state a hover leaves alone.
  void SetDefaultButton(std::int32_t b) { defaultButton = b; }

  // The map is drawn or staged to be; SetDrawnRect also gives the rectangle it stands in (empty:
  // nothing on the screen yet).
  void MarkDrawn() { notDrawnFlag = 0; }
  void SetDrawnRect(const PictureRect& r);
  // A picture drawn or taken off at `r` joins the drawn rectangle, held to the screen.
  void JoinDrawnRect(const Rect& r, const Rect& screen);
  // Button n (-1 none) is hovered with `state` (0 hovered, 2 pressed): unless the map is frozen,
  // it takes that state and every other button but the default one state 1, each marked when it
  // changed. The drawn rectangle starts anew. False when n is hovered already and not pressed.
  bool MoveHover(int n, int state);

  std::int32_t BaseSet() const { return baseSet; }
  const std::vector<std::unique_ptr<BottonGG>>& Buttons() const { return buttons; }
  const std::vector<std::int32_t>& StaticSets() const { return staticSets; }
  // The overlay sets shown while no button is hovered, with their states and placements; only
  // as many as all three lists hold.
  std::size_t OverlayCount() const;
  const std::vector<std::int32_t>& OverlaySets() const { return overlaySets; }
  const std::vector<std::int32_t>& OverlayStates() const { return overlayStates; }
  const std::vector<std::int32_t>& OverlayPlacements() const { return overlayPlacements; }
  const PictureRect& MapRect() const { return mapRect; }
  const RegionList& Regions() const { return regions; }
  std::int32_t MapIndex() const { return mapIndex; }
  std::int32_t ResultVariable() const { return resultVariable; }
  std::int32_t HoveredButton() const { return hoveredButton; }
  std::int32_t TransitionCode() const { return transitionCode; }
  bool Drawn() const { return notDrawnFlag == 0; }
  std::int32_t DefaultButton() const { return defaultButton; }
  bool Frozen() const { return frozenFlag != 0; }
  std::int32_t CancelValue() const { return cancelValue; }
  std::int32_t WheelUpValue() const { return wheelUpValue; }
  std::int32_t WheelDownValue() const { return wheelDownValue; }
  std::int32_t BarFlag() const { return barFlag; }
  std::int32_t IndexBitmapNumber() const { return indexBitmapNumber; }
  bool HasIndexBitmap() const { return indexBitmapNumber != -1; }
  const std::shared_ptr<CPicture>& IndexBitmap() const { return indexBitmap; }
  std::uint8_t Transparency() const { return transparency; }

 private:
  // The owner opens, shows, saves and restores the map for a pick.
  friend class ClickableMaps;

  std::int32_t baseSet = -1;
  std::vector<std::unique_ptr<BottonGG>> buttons;
  std::vector<std::int32_t> overlaySets;
  std::vector<std::int32_t> overlayPlacements;
  std::vector<std::int32_t> overlayStates;
  PictureRect mapRect{};
  RegionList regions;
  std::int32_t mapIndex = -1;
  std::int32_t resultVariable = -1;
  std::int32_t hoveredButton = -1;
  std::int32_t transitionCode = 0;
  std::int32_t notDrawnFlag = 1;
  std::int32_t defaultButton = -1;
  std::int32_t frozenFlag = 0;
  std::int32_t cancelValue = -1;
  std::int32_t wheelUpValue = -1;
  std::int32_t wheelDownValue = -1;
  std::vector<std::int32_t> staticSets;
  std::int32_t barFlag = 0;
  std::int32_t indexBitmapNumber = -1;
  std::shared_ptr<CPicture> indexBitmap;
  std::uint8_t transparency = 0;
};

}  // namespace quill
