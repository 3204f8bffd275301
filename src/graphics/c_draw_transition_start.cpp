// Starting and ticking a whole-screen transition over the snapshots taken: the rule pictures,
// the stamps and the timed zoom check what they need first, and the player's settings may show
// the new screen at once.
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "platform/clock.h"

namespace quill {
namespace {

bool IsSoftRule(int code) {
  return code >= 1000 && code <= 1999;
}
bool IsHardRule(int code) {
  return code >= 10000 && code <= 11999;
}

}  // namespace

void CDraw::MarkScreenTransition(int code) {
  if (AnimationSet* sentinel = OwnerSet(animations_.screenSetIndex))
    sentinel->transitionCode = code;
  transition_.transitionSetIndex = animations_.screenSetIndex;
  transitionRunning = 1;
}

void CDraw::MarkSetTransition(int set, int kind) {
  transitionRunning = 1;
  transition_.transitionSetIndex = set;
  transition_.setTransitionKind = kind;
}

void CDraw::StageScreenChange() {
  displayChanged = 1;
  transition_.setTransitionKind = kSetLeaves;
}

void CDraw::StartTransition(LZW& lzw, int code, int divisor, const TransitionPace& pace,
                            platform::Clock& clock, const std::function<void()>& redrawWindow,
                            UpdateRectQueue& queue) {
  if (!TakeFreshSnapshots()) {
    // Nothing was photographed for this transition (its caller took no snapshots): the last
    // transition's new screen would be replayed over what the screen shows now.
    transitionRunning = 0;
    transitionClip.Clear();
    transition_.zoomStamp.zoomRunning = 0;
    transition_.zoomStamp.stampRunning = 0;
    return;
  }
  const int c = pace.skipping ? 3 : divisor;
  const auto finishNow = [&](bool withWindow) {
    CompleteTransition();
    if (withWindow)
      redrawWindow();
    queue.Push(NewScreenRect());
    transition_.zoomStamp.zoomRunning = 0;
    transition_.zoomStamp.stampRunning = 0;
    transition_.zoomStamp.stampPicture.reset();
    transition_.maskPicture.reset();
  };
  if (pace.atOnce) {
    finishNow(true);
    return;
  }
  const std::uint32_t now = clock.TickCount();
  if (IsSoftRule(code) || IsHardRule(code)) {
    const int entry = code - (IsSoftRule(code) ? 1001 : 10001);
    if (LoadMaskPicture(lzw, entry) == 0) {
      finishNow(true);
      return;
    }
    // A divisor other than 1 is the rule's step count.
    const int steps = divisor == 1 ? (IsSoftRule(code) ? 290 : 255) : c;
    ArmTransition(code, {steps, 10}, now);
    return;
  }
  if (code == 2001) {
    // Two steps a group: the stamps' start fills the groups first.
    if (transition_.zoomStamp.stampRunning == 0 || transition_.zoomStamp.stampGroups.empty()) {
      finishNow(false);
      return;
    }
    ArmTransition(code, {2 * static_cast<int>(transition_.zoomStamp.stampGroups.size()), 50}, now);
    return;
  }
  if (code == 2000 && transition_.zoomStamp.zoomRunning == 0) {
    // The timed zoom needs the focus and scales its command sets.
    finishNow(false);
    return;
  }
  if (const auto timing = TransitionSteps(code, c, screenWidth, screenHeight)) {
    ArmTransition(code, *timing, now);
    return;
  }
  // Every other code would never end by itself: it shows the new screen at once rather than
  // holding the script.
  finishNow(false);
}

void CDraw::CancelTransition() {
  transitionRunning = 0;
  displayChanged = 0;
  transitionClip.Clear();
  transition_.zoomStamp.zoomRunning = 0;
  transition_.zoomStamp.stampRunning = 0;
  transition_.zoomStamp.stampPicture.reset();
  transition_.maskPicture.reset();
}

bool CDraw::TickTransition(LZW& lzw, platform::Clock& clock) {
  if (transition_.zoomStamp.zoomRunning != 0)
    return TickZoomEffect(clock);
  if (transition_.zoomStamp.stampRunning != 0)
    return TickStampEffect(lzw, clock);
  if (StepTransition(clock.TickCount()))
    return true;
  clock.Sleep(1);
  return false;
}

}  // namespace quill
