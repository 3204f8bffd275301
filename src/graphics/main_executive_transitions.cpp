// Whole-screen transitions on the engine's side: starting one over the staged change, stepping
// it on the tick, and the two transition commands.
#include "script/main_executive.h"

namespace quill {

namespace {

bool IsSoftRule(int code) {
  return code >= 1000 && code <= 1999;
}
bool IsHardRule(int code) {
  return code >= 10000 && code <= 11999;
}

}  // namespace

void MainExecutive::StartTransition(int code, int divisor) {
  if (!draw.TakeFreshSnapshots()) {
    // Nothing was photographed for this transition (its caller took no snapshots): the last
    // transition's new screen would be replayed over what the screen shows now.
    draw.transitionRunning = 0;
    draw.transitionClip.Clear();
    draw.zoomRunning = 0;
    draw.stampRunning = 0;
    return;
  }
  int c = divisor;
  if (skipMode != 0 && textWin.skip != 0)
    c = 3;
  const auto finishNow = [this](bool withWindow) {
    draw.CompleteTransition();
    if (withWindow)
      RedrawTextWindow();
    QueueDirtyRect(draw.NewScreenRect());
    draw.zoomRunning = 0;
    draw.stampRunning = 0;
    draw.stampPicture.reset();
    draw.maskPicture.reset();
  };
  if ((skipMode != 0 && noTransitionsWhileSkipping != 0) || noTransitions == 1) {
    finishNow(true);
    return;
  }
  const std::uint32_t now = platform_.clock.TickCount();
  if (IsSoftRule(code) || IsHardRule(code)) {
    const int entry = code - (IsSoftRule(code) ? 1001 : 10001);
    if (draw.LoadMaskPicture(lzw, entry) == 0) {
      finishNow(true);
      return;
    }
    // A divisor other than 1 is the rule's step count.
    const int steps = divisor == 1 ? (IsSoftRule(code) ? 290 : 255) : c;
    draw.ArmTransition(code, {steps, 10}, now);
    return;
  }
  if (code == 2001) {
    // Two steps a group: the stamps' start fills the groups first.
    if (draw.stampRunning == 0 || draw.stampGroups.empty()) {
      finishNow(false);
      return;
    }
    draw.ArmTransition(code, {2 * static_cast<int>(draw.stampGroups.size()), 50}, now);
    return;
  }
  if (code == 2000 && draw.zoomRunning == 0) {
    // The timed zoom needs the focus and scales its command sets.
    finishNow(false);
    return;
  }
  const auto timing = CDraw::TransitionSteps(code, c, draw.screenWidth, draw.screenHeight);
  if (timing) {
    draw.ArmTransition(code, *timing, now);
    return;
  }
  // Every other code would never end by itself: it shows the new screen at once rather than
  // holding the script.
  finishNow(false);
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
    draw.zoomRunning = 0;
    draw.stampRunning = 0;
    draw.stampPicture.reset();
    draw.maskPicture.reset();
    return;
  }
  bool stepped = false;
  if (draw.zoomRunning != 0)
    stepped = draw.TickZoomEffect(platform_.clock);
  else if (draw.stampRunning != 0)
    stepped = draw.TickStampEffect(lzw, platform_.clock);
  else if (!(stepped = draw.StepTransition(platform_.clock.TickCount())))
    platform_.clock.Sleep(1);
  if (stepped)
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
