// Selecting an animation set's state and placement, and the picture its state shows.
#include "animation/animation_set.h"

#include <algorithm>

namespace quill {

void AnimationSet::ResetState() {
  state = previousState = placement = previousPlacement = -1;
  stateChangedFlag = placementChangedFlag = animatedFlag = 0;
  effectCode = -1;
  effectAmplitude = effectInterval = effectPhase = effectElapsed = 0;
}

// The state indexes clips only while animatedFlag is 1; otherwise it indexes pictures, so there is
// no clip to return.
const AnimationData* AnimationSet::CurrentClip() const {
  if (animatedFlag != 1 || state < 0 || state >= ClipCount())
    return nullptr;
  return clips[static_cast<std::size_t>(state)];
}

// Pictures and clips share one numbering here: with 4 pictures and 2 clips, 1 to 3 select
// pictures, 5 selects clip 1 and 6 is refused. Zero and negative numbers count as 1.
std::int32_t AnimationSet::SelectState(std::int32_t n) {
  n = std::max(n, 1);
  const std::int32_t p = PictureCount();
  // Past the last state there is nothing to show; the selection stays as it was.
  if (n >= p + ClipCount())
    return -1;
  // Puts the old selection back into the shared numbering, so that clip 1 does not compare equal
  // to picture 1.
  const std::int32_t old = (animatedFlag == 1 && state != -1) ? state + p : state;
  previouslyAnimatedFlag = animatedFlag;
  if (n == old || old == -1) {
    stateChangedFlag = 0;
    previousState = -1;
  } else {
    stateChangedFlag = 1;
    // Kept as an index into its own list; previouslyAnimatedFlag tells which list that is.
    previousState = animatedFlag == 1 ? old - p : old;
  }
  if (n < p) {
    state = n;
    animatedFlag = 0;
    return pictures[static_cast<std::size_t>(n)];
  }
  animatedFlag = 1;
  state = n - p;
  const AnimationData* clip = clips[static_cast<std::size_t>(state)];
  return clip->coverPicture != -1 ? clip->coverPicture : clip->event0Picture;
}

std::pair<std::int32_t, std::int32_t> AnimationSet::SetPlacement(std::int32_t key) {
  if (placement == key || placement == -1) {
    placementChangedFlag = 0;
    previousPlacement = -1;
  } else {
    placementChangedFlag = 1;
    previousPlacement = placement;
  }
  placement = key;
  // A known key keeps its position; a new one is entered at (0, 0).
  return placementPositions.try_emplace(key, 0, 0).first->second;
}

std::int32_t AnimationSet::GetEventPicture(std::int32_t e) const {
  if (animatedFlag != 1) {
    if (state < 0 || state >= PictureCount())
      return -1;
    return pictures[static_cast<std::size_t>(state)];
  }
  const AnimationData* clip = CurrentClip();
  if (clip == nullptr)
    return -1;
  if (clip->coverPicture != -1)
    return clip->coverPicture;
  // Only an e of 1 prefers this picture; other values, such as -1, try event0Picture first.
  if (e == 1 && clip->event1Picture != -1)
    return clip->event1Picture;
  if (clip->event0Picture != -1)
    return clip->event0Picture;
  return clip->event1Picture;
}

}  // namespace quill
