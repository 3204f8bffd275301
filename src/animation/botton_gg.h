// One button of a clickable map: the animation set that draws it, its rectangle (or colour
// index), the (state, placement) pairs shown per button state, and what a pick does.
#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_buffer.h"
#include "platform/geometry.h"

namespace quill {

class BottonGG {
 public:
  BottonGG() = default;
  BottonGG(const BottonGG&) = default;
  BottonGG& operator=(const BottonGG&) = default;
  virtual ~BottonGG() = default;

  // Every field, list and the buffer's bytes of other, except the drawn flag.
  virtual void Copy(const BottonGG& other);
  // Every list emptied, fields to their defaults.
  void Reset();
  // The pairs of the button's state: 0 hover, 2 selected, any other value normal.
  std::vector<std::int32_t> GetStateList() const;
  std::vector<std::int32_t> GetPlacementList() const;
  // A bar button holds still: it is inert while a choice list is open, or its auto-mode
  // condition (1: only while auto mode is off, 2: only while it is on) is not met.
  bool HeldFor(bool choiceListOpen, int autoMode) const;
  // The button is inert while a choice list is open, whatever the auto mode.
  bool InertFor(bool choiceListOpen) const { return choiceInertFlag == 1 && choiceListOpen; }

  std::int32_t set = -1;
  // In a map with an index bitmap, top is the button's colour index.
  platform::Rect rectangle{};
  std::vector<std::int32_t> hoverStates, hoverPlacements;
  std::vector<std::int32_t> normalStates, normalPlacements;
  std::vector<std::int32_t> selectedStates, selectedPlacements;
  std::vector<std::int32_t> autoStates, autoPlacements;
  std::int32_t value = -1;
  std::int32_t script = -1;
  std::int32_t state = 1;  // 0 hovered, 1 normal, 2 selected
  std::int32_t snapshotFlag = 0;
  std::int32_t choiceInertFlag = 0;
  ByteBuffer buffer{ByteBuffer::kStepButton};
  std::int32_t drawnFlag = 0;
  std::int32_t enabledFlag = 0;
  std::int32_t defaultFlag = 0;
  std::int32_t hoverSound = -1;
  std::int32_t index = -1;
  std::int32_t changedFlag = 0;
  std::int32_t autoCondition = 0;
};

}  // namespace quill
