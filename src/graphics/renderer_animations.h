// What the renderer animates and draws from: the animation sets, the clips they play and the
// action sequence.
#pragma once

#include <memory>
#include <vector>

#include "animation/animation_data.h"
#include "animation/animation_set.h"
#include "animation/animation_timeline.h"

namespace quill {

struct RendererAnimations {
  // The sets with the sentinel last, at screenSetIndex (the count of the script's sets).
  std::vector<std::unique_ptr<AnimationSet>> sets;
  int screenSetIndex = 0;
  // The clips by 'p' index, and the one that stands for a clip number outside the list, so that
  // a set's clips stay aligned with its clip numbers.
  std::vector<std::unique_ptr<AnimationData>> clips;
  AnimationData missingClip;
  AnimationTimeline timeline;
};

}  // namespace quill
