/*
 * Copies, resets and queries one button; the lists it hands out are copies chosen by its current
 * state.
 */
#include "animation/botton_gg.h"

namespace quill {

void BottonGG::Copy(const BottonGG& other) {
  // The assignment below overwrites this flag too, so the button's own value is set aside first.
  const std::int32_t drawn = drawnFlag;
  *this = other;
  drawnFlag = drawn;
}

void BottonGG::Reset() {
  *this = BottonGG{};
}

std::vector<std::int32_t> BottonGG::GetStateList() const {
  return state == 0 ? hoverStates : state == 2 ? selectedStates : normalStates;
}

std::vector<std::int32_t> BottonGG::GetPlacementList() const {
  return state == 0 ? hoverPlacements : state == 2 ? selectedPlacements : normalPlacements;
}

bool BottonGG::HeldFor(bool choiceListOpen, int autoMode) const {
  return InertFor(choiceListOpen) || (autoCondition == 1 && autoMode != 0) ||
         (autoCondition == 2 && autoMode == 0);
}

}  // namespace quill
