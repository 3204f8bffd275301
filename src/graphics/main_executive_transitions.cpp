// Whole-screen transitions on the engine's side: starting one over the staged change, stepping
// it on the tick, and the two transition commands.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::StartTransition(int code, int divisor) {
  int c = divisor;
  if (skipMode != 0 && textWin.skip != 0)
    c = 3;
  const auto finishNow = [this](bool withWindow) {
    draw.CompleteTransition();
    if (withWindow)
      RedrawTextWindow();
    QueueDirtyRect(draw.NewScreenRect());
  };
  if ((skipMode != 0 && noTransitionsWhileSkipping != 0) || noTransitions == 1) {
    finishNow(true);
    draw.zoomRunning = 0;
    draw.stampRunning = 0;
    return;
  }
  const auto timing = CDraw::TransitionSteps(code, c, draw.screenWidth, draw.screenHeight);
  if (timing) {
    draw.ArmTransition(code, *timing, platform_.clock.TickCount());
    return;
  }
  // Rule transitions find no rule picture to load yet and end as a failed load does; every
  // other code without steps shows the new screen at once rather than holding the script.
  const bool rule = (code >= 1000 && code <= 1999) || (code >= 10000 && code <= 11999);
  finishNow(rule);
}

void MainExecutive::BeginScreenTransition(int applySetChanges) {
  draw.BeginTransition(
      lzw,
      [this] {
        if (textWin.shown != 0 || textWin.page.rememberedLayout != -1)
          textWin.Redraw(draw);
      },
      applySetChanges);
}

void MainExecutive::RunScreenTransition(int code, int applySetChanges) {
  if (AnimationSet* sentinel = draw.OwnerSet(draw.screenSetIndex))
    sentinel->transitionCode = code;
  draw.transitionSetIndex = draw.screenSetIndex;
  draw.transitionRunning = 1;
  BeginScreenTransition(applySetChanges);
  StartTransition(code, 1);
}

void MainExecutive::StartScreenTransition(int code, int applySetChanges) {
  // A fast-forward shows its result in one go when it ends.
  if (skipToChoice != 0 || skipToUnread != 0)
    return;
  RunScreenTransition(code, applySetChanges);
}

void MainExecutive::TickTransition() {
  if (skipToChoice != 0 || skipToUnread != 0) {
    draw.transitionRunning = 0;
    draw.displayChanged = 0;
    draw.transitionClip.Clear();
    return;
  }
  if (!draw.StepTransition(platform_.clock.TickCount())) {
    platform_.clock.Sleep(1);
    return;
  }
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
    draw.displayChanged = 1;
    draw.setTransitionKind = 9999;
    StartScreenTransition(t, 1);
  }
  setEffectsActive = 0;
  setsPlaying = 0;
}

}  // namespace quill
