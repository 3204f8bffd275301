// Whole-screen transitions on the engine's side: starting one over the staged change, stepping
// it on the tick, and the two transition commands.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::StartTransition(int code, int divisor) {
  const TransitionPace pace{
      (fastForward.SkipMode() != 0 && noTransitionsWhileSkipping != 0) || noTransitions == 1,
      fastForward.SkipMode() != 0 && textWin.skip != 0};
  draw.StartTransition(
      lzw, code, divisor, pace, platform_.clock, [this] { RedrawTextWindow(); }, updateRects);
}

void MainExecutive::BeginScreenTransition(int applySetChanges) {
  draw.BeginTransition(
      lzw,
      [this] {
        if (textWin.shown != 0 || textWin.LayoutRemembered())
          textWin.Redraw(draw);
      },
      applySetChanges);
}

void MainExecutive::RunScreenTransition(int code, int applySetChanges) {
  draw.MarkScreenTransition(code);
  BeginScreenTransition(applySetChanges);
  StartTransition(code, 1);
}

void MainExecutive::StartScreenTransition(int code, int applySetChanges) {
  // A fast-forward shows its result in one go when it ends.
  if (!fastForward.Active())
    RunScreenTransition(code, applySetChanges);
}

void MainExecutive::TickTransition() {
  if (fastForward.Active())
    draw.CancelTransition();
  else if (draw.TickTransition(lzw, platform_.clock))
    QueueDirtyRect(draw.NewScreenRect());
}

void MainExecutive::CmdApplyTransition() {
  if (draw.displayChanged == 0)
    return;
  ReadNumberArg("");
  StartScreenTransition(operands.numberArgs[0], 1);
}

void MainExecutive::CmdTransition() {
  ReadNumberArg("");
  const std::int32_t t = operands.numberArgs[0];
  if (textWin.shown != 0) {
    HideMessageBar(9999);
    textWin.shown = 0;
  }
  if (draw.MarkAllSpritesStaged() == 1 && t != 9999) {
    draw.StageScreenChange();
    StartScreenTransition(t, 1);
  }
  setEffectsActive = 0;
  setsPlaying = 0;
}

}  // namespace quill
