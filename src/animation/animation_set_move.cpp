// An animation set's glide between two placements and its effect fields.
#include <tuple>
#include "animation/animation_set.h"

namespace quill {

std::pair<std::int32_t, std::int32_t> AnimationSet::PlacementPosition(std::int32_t key) const {
  const auto at = placementPositions.find(key);
  return at == placementPositions.end() ? std::pair<std::int32_t, std::int32_t>{0, 0} : at->second;
}

std::int32_t AnimationSet::PlacementLayer(std::int32_t key) const {
  const auto at = placementLayers.find(key);
  return at == placementLayers.end() ? 0 : at->second;
}

void AnimationSet::StartMove(std::int32_t moveState, std::int32_t fromKey, std::int32_t toKey,
                             std::int32_t ms) {
  // A state past the last one gives -1 here, and the glide still starts.
  movePicture = SelectState(moveState);
  // The target is current from the start of the glide; only moveX and moveY travel.
  SetPlacement(toKey);
  std::tie(moveStartX, moveStartY) = PlacementPosition(fromKey);
  std::tie(moveTargetX, moveTargetY) = PlacementPosition(toKey);
  moveDuration = ms;
  // A move without a duration has no speed: its first step puts it at the target.
  const float duration = static_cast<float>(ms);
  // From x 100 to 300 over 400 ms the speed is 0.5 per millisecond, so a step of 100 ms moves 50.
  moveSpeedX = ms > 0 ? static_cast<float>(moveTargetX - moveStartX) / duration : 0.0F;
  moveSpeedY = ms > 0 ? static_cast<float>(moveTargetY - moveStartY) / duration : 0.0F;
  moveX = static_cast<float>(moveStartX);
  moveY = static_cast<float>(moveStartY);
  movingFlag = 1;
  moveElapsed = 0;
}

std::int32_t AnimationSet::StepMove(std::int32_t ms) {
  moveElapsed += ms;
  const float step = static_cast<float>(ms);
  moveX += moveSpeedX * step;
  moveY += moveSpeedY * step;
  // The end is judged by time, not position: with a duration of 0 even a step of 0 ms ends the
  // move.
  if (moveElapsed < moveDuration)
    return 0;
  movingFlag = 0;
  // The last step may overshoot and the float sums carry rounding, so the target is copied in.
  moveX = static_cast<float>(moveTargetX);
  moveY = static_cast<float>(moveTargetY);
  return 1;
}

void AnimationSet::ClearEffect() {
  effectCode = -1;
  effectAmplitude = effectInterval = effectPhase = effectElapsed = 0;
}

}  // namespace quill
