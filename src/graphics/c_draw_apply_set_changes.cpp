// The screen before a whole-screen transition's change: sprites staged to leave are still on
// it, sets that did not change keep their sprites. Sets whose state or placement changed are
// shown as they stand.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

void CDraw::ApplySetChanges(LZW& /*lzw*/) {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (IsLayerHidden(it->first) != 0)
      continue;
    SpriteRecord& r = it->second;
    AnimationSet* set = OwnerSet(r.owner);
    if (set == nullptr)
      continue;
    // A sprite that is to leave is still on the screen before the change.
    if (r.stage == kStageDisappear && r.picture)
      r.shown = 1;
    else if (r.stage != kStageDisappear && set->shownFlag == 1 && set->stateChangedFlag == 0 &&
             set->placementChangedFlag == 0)
      r.releaseMarker = 1;
  }
  FinishLayerWalk();
  RedrawAll();
}

}  // namespace quill
