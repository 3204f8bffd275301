// Revealing a set's change: over the set's own area or over the whole screen.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::ShowSetWithTransition(AnimationSet& set, int x, int y, int stage, int divisor) {
  draw.transitionRunning = 0;
  draw.AddSprite(lzw, set.GetEventPicture(-1), x, y, set.PlacementLayer(set.placement), set.number,
                 0, stage, -1);
  RunScreenTransitionForSets(set.transitionCode, divisor);
}

void MainExecutive::RunSetTransition(AnimationSet& set, int event, int stage, int divisor) {
  PutSetStaged(set, event, stage);
  RunScreenTransitionForSets(set.transitionCode, divisor);
}

void MainExecutive::RunScreenTransitionForSets(int code, int divisor) {
  if (AnimationSet* sentinel = draw.OwnerSet(draw.screenSetIndex))
    sentinel->transitionCode = code;
  (void)divisor;
  // The staged change is shown at once.
  draw.RebuildSetSprites(lzw, 1);
  RedrawMessageWindow();
  draw.displayChanged = 0;
  draw.transitionRunning = 0;
  AddDirtyRect(0, 0, draw.screenWidth, draw.screenHeight);
}

}  // namespace quill
