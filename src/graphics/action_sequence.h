// An action sequence while it holds the loop: whether one runs, whether a click skips it to its
// end, and its end, which leaves the chosen sets on screen or takes them off.
#pragma once

#include <cstdint>

#include "animation/animation_timeline.h"
#include "graphics/c_draw.h"
#include "graphics/playing_sets.h"
#include "graphics/update_rect_queue.h"

namespace quill {

class LZW;

class ActionSequence {
 public:
  bool Running() const { return sequenceRunning != 0; }
  // 1 when a click runs the sequence to its end.
  int ClickSkip() const { return sequenceClickSkip; }
  // Any press while a sequence holds the loop counts, not only one left last in the loop's
  // record; the next pass takes it.
  void LatchClick() { clickLatched_ = true; }
  // Takes the latched press: true when it runs the sequence to its end.
  bool TakeClickSkip();
  // Loads sequence n into the renderer's timeline and runs it.
  void Start(CDraw& draw, LZW& lzw, std::int32_t n, std::int32_t clickSkip);
  // Draws the sequence on by ms (skip 1: to its end). True when it ended: its end actions are
  // applied, the timeline emptied and the next transition shows the display list again.
  bool StepActionSequence(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, PlayingSets& sets, int ms,
                          int skip);
  // No sequence: the start-up's rest.
  void Reset();

 private:
  static void ApplyEndAction(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, PlayingSets& sets,
                             const TimelineEndAction& action);

  int sequenceRunning = 0;
  int sequenceClickSkip = -1;
  bool clickLatched_ = false;
};

}  // namespace quill
