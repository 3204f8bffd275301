// Revealing a set's change: over the set's own area or over the whole screen.
#include "script/main_executive.h"

namespace quill {

// Adds the set's picture at the caller's x and y, on the layer of the set's placement, and then
// reveals it through the whole-screen path with the set's own transition code.
void MainExecutive::ShowSetWithTransition(AnimationSet& set, int x, int y, int stage, int divisor) {
  draw.ChangeWithoutTransition();
  draw.AddSprite(lzw, set.GetEventPicture(-1), x, y, set.PlacementLayer(set.placement), set.number,
                 0, stage, -1);
  RunScreenTransitionForSets(set.transitionCode, divisor);
}

void MainExecutive::RunSetTransition(AnimationSet& set, int divisor) {
  // The callback redraws the message window when it is shown or its layout is remembered.
  draw.BeginSetTransition(lzw, [this] {
    if (textWin.Shown() || textWin.LayoutRemembered())
      textWin.Redraw(draw);
  });
  transitions.StartTransition(set.transitionCode, divisor);
}

void MainExecutive::RunScreenTransitionForSets(int code, int divisor) {
  draw.MarkScreenTransition(code);
  transitions.BeginScreenTransition(1);
  transitions.StartTransition(code, divisor);
}

}  // namespace quill
