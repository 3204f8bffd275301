// A clickable map ('e' entry, and the message window's button bars): animation sets drawn as a
// menu with buttons found by rectangle or by an index picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "animation/botton_gg.h"
#include "base/c_data.h"
#include "base/region_list.h"
#include "graphics/c_picture.h"

namespace quill {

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
