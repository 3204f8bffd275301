/*
 * Decides whether transitions and screen effects may run, and leaves the snapshots, steps and
 * drawing to CDraw. The order matters: the snapshots are taken first, the steps are then armed
 * over them, and later ticks advance them and queue the area drawn. A fast-forward holds back
 * StartScreenTransition and, at the next tick, ends whatever is running.
 */
#include "graphics/screen_transitions.h"

#include <utility>

#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "platform/clock.h"
#include "script/fast_forward.h"

namespace quill {

ScreenTransitions::ScreenTransitions(CDraw& draw, LZW& lzw, platform::Clock& clock,
                                     UpdateRectQueue& updates, const FastForward& fastForward,
                                     Window window)
    : draw_(draw),
      lzw_(lzw),
      clock_(clock),
      updates_(updates),
      fastForward_(fastForward),
      window_(std::move(window)) {}

bool ScreenTransitions::EffectsOff() const {
  return (fastForward_.SkipMode() != 0 && settings_.offWhileSkipping != 0) || settings_.off != 0;
}

void ScreenTransitions::StartTransition(int code, int divisor) {
  // With offWhileSkipping at 1, skip mode alone sets the first flag; the second also needs the
  // window's own skip flag.
  const TransitionPace pace{EffectsOff(), fastForward_.SkipMode() != 0 && window_.skipping()};
  draw_.StartTransition(lzw_, code, divisor, pace, clock_, window_.redrawPage, updates_);
}

void ScreenTransitions::BeginScreenTransition(int applySetChanges) {
  draw_.BeginTransition(lzw_, window_.drawOverSnapshot, applySetChanges, window_.transparency());
}

void ScreenTransitions::RunScreenTransition(int code, int applySetChanges, int divisor) {
  draw_.MarkScreenTransition(code);
  BeginScreenTransition(applySetChanges);
  StartTransition(code, divisor);
}

void ScreenTransitions::StartScreenTransition(int code, int applySetChanges) {
  // A fast-forward shows its result in one go when it ends.
  if (!fastForward_.Active())
    RunScreenTransition(code, applySetChanges);
}

void ScreenTransitions::RunSetTransition(int code, int divisor) {
  draw_.BeginSetTransition(lzw_, window_.drawOverSnapshot);
  StartTransition(code, divisor);
}

void ScreenTransitions::TickTransition() {
  if (fastForward_.Active())
    draw_.CancelTransition();
  else if (draw_.TickTransition(lzw_, clock_))
    updates_.Push(draw_.NewScreenRect());
}

void ScreenTransitions::TickScreenEffect() {
  // The last step returns 1 although it stops the effect, so the final picture is still queued; a
  // step not yet due returns 0 and queues nothing.
  if (fastForward_.Active())
    draw_.StopScreenEffect();
  else if (draw_.StepScreenEffect(clock_.TickCount()) == 1)
    updates_.Push(draw_.ScreenRect());
}

}  // namespace quill
