/*
 * Holds the state of a menu of buttons and turns mouse positions into changes of it. Read fills
 * the buttons and set lists from a record, ButtonAt finds a button's index from a point, and
 * MoveHover writes the hover into the buttons' states: 0 hovered, 1 normal, 2 pressed or selected.
 * A button's index is its position in the list, which lookups and EnableButton rely on. Read
 * appends and numbers its buttons from 0, so a map that was filled before needs Reset first.
 */
#include "graphics/gg_clickable_map.h"

#include <algorithm>

#include "animation/definition_reader.h"

namespace quill {

GGClickableMap::GGClickableMap() {
  Reset();
}

GGClickableMap::~GGClickableMap() = default;

void GGClickableMap::Reset() {
  buttons.clear();
  overlaySets.clear();
  overlayPlacements.clear();
  overlayStates.clear();
  staticSets.clear();
  mapRect = PictureRect{};
  regions.Clear();
  baseSet = -1;
  mapIndex = -1;
  resultVariable = -1;
  hoveredButton = -1;
  transitionCode = 0;
  notDrawnFlag = 1;
  defaultButton = -1;
  frozenFlag = 0;
  cancelValue = wheelUpValue = wheelDownValue = -1;
  barFlag = 0;
  indexBitmapNumber = -1;
  indexBitmap.reset();
  transparency = 0;
}

void GGClickableMap::ResetButtons() {
  // A map opened again is hovered afresh, even with the mouse where the pick left it.
  ForgetHover();
  defaultButton = -1;
  for (const auto& b : buttons) {
    b->enabledFlag = 0;
    b->state = b->defaultFlag != 0 ? 2 : 1;
    if (b->defaultFlag != 0)
      defaultButton = b->index;
  }
  // The picture goes but indexBitmapNumber stays, so ButtonAt still takes the index path and finds
  // nothing until TakeIndexBitmap hands over a picture again.
  indexBitmap.reset();
  transitionCode = 0;
}

void GGClickableMap::ForgetHover() {
  hoveredButton = -1;
  for (const auto& b : buttons) {
    if (b->state == 0)
      b->state = 1;
  }
}

void GGClickableMap::Read(std::span<const std::uint8_t> record) {
  DefinitionReader in(record);
  // List items repeat the item before them when they do not fit.
  std::int32_t item = 0;
  // The carried item is shared by the lists and the pairs, so a value can carry over from one list
  // into the next.
  const auto readList = [&](std::vector<std::int32_t>& list) {
    const std::int32_t n = in.Count(4);
    for (std::int32_t i = 0; i < n; ++i) {
      in.Field(item);
      list.push_back(item);
    }
  };
  // A pair cut after its state takes state - 1 as its placement.
  const auto readPairs = [&](std::vector<std::int32_t>& states,
                             std::vector<std::int32_t>& placements) {
    const std::int32_t n = in.Count(kPairBytes, true);
    for (std::int32_t i = 0; i < n; ++i) {
      in.Field(item);
      states.push_back(item);
      // The subtraction is unsigned because the smallest state minus 1 would overflow a signed
      // integer. A cut pair with state 5 gets placement 4.
      if (!in.Field(item))
        item = static_cast<std::int32_t>(static_cast<std::uint32_t>(states.back()) - 1u);
      placements.push_back(item);
    }
  };

  in.Field(baseSet);
  readList(overlaySets);
  readList(overlayStates);
  readList(overlayPlacements);
  const std::int32_t buttonCount = in.Count(kButtonBytes, true);
  for (std::int32_t i = 0; i < buttonCount; ++i) {
    auto b = std::make_unique<BottonGG>();
    b->Reset();
    b->index = i;
    in.Field(b->set);
    // On a map with an index bitmap, top is not a coordinate but the colour index HitTestIndexMap
    // looks for.
    in.Field(b->rectangle.top);
    in.Field(b->rectangle.left);
    in.Field(b->rectangle.bottom);
    in.Field(b->rectangle.right);
    readPairs(b->hoverStates, b->hoverPlacements);
    readPairs(b->normalStates, b->normalPlacements);
    readPairs(b->selectedStates, b->selectedPlacements);
    readPairs(b->autoStates, b->autoPlacements);
    in.Field(b->value);
    in.Field(b->script);
    in.Field(b->snapshotFlag);
    in.Field(b->choiceInertFlag);
    in.Field(b->defaultFlag);
    in.Field(b->hoverSound);
    in.Field(b->autoCondition);
    regions.Add(b->rectangle);
    if (b->defaultFlag == 1) {
      b->state = 2;
      defaultButton = b->index;
    }
    buttons.push_back(std::move(b));
  }
  readList(staticSets);
  in.Field(cancelValue);
  in.Field(wheelUpValue);
  in.Field(wheelDownValue);
  in.Field(indexBitmapNumber);
}

int GGClickableMap::HitTestIndexMap(int x, int y, int enabledOnly) const {
  if (y < 1 || x < 0 || indexBitmap == nullptr)
    return -1;
  const CPicture& p = *indexBitmap;
  // Rows of width bytes counted from the bottom, the bitmap's own addressing of its colour
  // indexes. Points past the picture are outside it.
  if (x >= p.width || y > p.height)
    return -1;
  // With width 4 and height 3, the point (1, 3) gives offset 1 in the first stored row and (1, 1)
  // gives 9 in the last. A y of 0 would address a row past the end, hence the test for y < 1
  // above.
  const std::size_t offset =
      static_cast<std::size_t>(p.height - y) * static_cast<std::size_t>(p.width) +
      static_cast<std::size_t>(x);
  // The plane's bytes are its capacity; a decoded picture never sets a size.
  if (offset >= static_cast<std::size_t>(p.colourPlane.capacity()))
    return -1;
  const std::int32_t c = p.colourPlane.data()[offset];
  for (const auto& b : buttons) {
    // A disabled match does not end the search: a later enabled button with the same colour index
    // can still be found.
    if (b->rectangle.top == c && (enabledOnly != 1 || b->enabledFlag == 1))
      return b->index;
  }
  return -1;
}

void GGClickableMap::Save() {
  BeginSave();
  AppendInt32(resultVariable);
  AppendInt32(mapIndex);
}

void GGClickableMap::Load() {
  ReadInt32(resultVariable);
  ReadInt32(mapIndex);
}

int GGClickableMap::ButtonAt(int x, int y, int enabledOnly) const {
  // enabledOnly counts only for the index bitmap; the rectangle test does not look at the enabled
  // flags.
  if (indexBitmapNumber == -1)
    return regions.HitTest(x, y);
  if (x < 0 || y < 0)
    return -1;
  return HitTestIndexMap(x, y, enabledOnly);
}

void GGClickableMap::SetDrawnRect(const PictureRect& r) {
  mapRect = r;
  notDrawnFlag = 0;
}

void GGClickableMap::JoinDrawnRect(const Rect& r, const Rect& screen) {
  mapRect.SetRect(platform::IntersectRect(platform::UnionRect(mapRect.AsRect(), r), screen));
}

bool GGClickableMap::MoveHover(int n, int state) {
  // A press on the button already hovered must get through, so only state 2 passes for an
  // unchanged n.
  if (n == hoveredButton && state != 2)
    return false;
  hoveredButton = n;
  SetDrawnRect(PictureRect{});
  // A frozen map still records the hovered button and empties its rectangle; only the button
  // states stay as they are.
  if (frozenFlag != 0)
    return true;
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (i == defaultButton)
      continue;
    BottonGG& b = *buttons[static_cast<std::size_t>(i)];
    const int target = i == n ? state : 1;
    // The mark is only ever set here, so a change not yet handled survives a later move that
    // leaves the state alone.
    if (b.state != target)
      b.changedFlag = 1;
    b.state = target;
  }
  return true;
}

std::size_t GGClickableMap::OverlayCount() const {
  return std::min({overlaySets.size(), overlayStates.size(), overlayPlacements.size()});
}

bool GGClickableMap::EnableButton(std::int32_t b) {
  if (b < 0 || static_cast<std::size_t>(b) >= buttons.size())
    return false;
  buttons[static_cast<std::size_t>(b)]->enabledFlag = 1;
  return true;
}

}  // namespace quill
