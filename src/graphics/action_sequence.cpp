// An action sequence drawn step by step over the whole back buffer, and its end actions.
#include "graphics/action_sequence.h"

#include "archive/lzw.h"

namespace quill {

void ActionSequence::Start(CDraw& draw, LZW& lzw, std::int32_t n, std::int32_t clickSkip) {
  sequenceClickSkip = clickSkip;
  draw.LoadTimeline(lzw, n);
  sequenceRunning = 1;
}

void ActionSequence::Reset() {
  sequenceRunning = 0;
  sequenceClickSkip = -1;
}

// The latch is cleared even when clicks may not skip, so an old press cannot act on a later pass.
bool ActionSequence::TakeClickSkip() {
  const bool skip = clickLatched_ && sequenceClickSkip == 1;
  clickLatched_ = false;
  return skip;
}

bool ActionSequence::StepActionSequence(CDraw& draw, LZW& lzw, UpdateRectQueue& queue,
                                        PlayingSets& sets, int ms, int skip) {
  // A skip passes the timeline's whole duration as the step, so that this one call can reach the
  // end.
  draw.DrawTimelineStep(skip == 1 ? draw.Animations().timeline.duration : ms, lzw);
  if (draw.Animations().timeline.finishedFlag == 0)
    return false;
  sequenceRunning = 0;
  for (const TimelineEndAction& action : draw.Animations().timeline.endActions)
    ApplyEndAction(draw, lzw, queue, sets, action);
  // Emptied only after the loop, which reads the end actions from this same timeline.
  draw.ClearTimeline();
  // The screen was drawn past the display list: the next transition shows it again.
  draw.MarkDisplayChanged();
  return true;
}

// Action 1 takes the set off and releases its pictures, stopping its animation first if it had
// one. Any other action leaves the set on screen, still when animateFlag is 0 and playing
// otherwise. A set number without a set is ignored.
void ActionSequence::ApplyEndAction(CDraw& draw, LZW& lzw, UpdateRectQueue& queue,
                                    PlayingSets& sets, const TimelineEndAction& action) {
  AnimationSet* s = draw.OwnerSet(action.setNumber);
  if (s == nullptr)
    return;
  // Looks up the placement current at the time of the call, so it must run after SetPlacement; a
  // placement without a layer gets 0.
  const auto layerOf = [s] {
    const auto layer = s->placementLayers.find(s->placement);
    return layer == s->placementLayers.end() ? 0 : layer->second;
  };
  if (action.action == 1) {
    if (action.animateFlag == 1) {
      draw.StopSetAnimation(lzw, *s, &queue, 0);
      s->playback.Reset();
      s->previouslyAnimatedFlag = 0;
      s->ResetState();
    }
    lzw.ReleaseAnimationSetPictures(*s);
    return;
  }
  if (action.animateFlag == 0) {
    s->ResetState();
    const int picture = s->SelectState(action.state);
    const auto [x, y] = s->SetPlacement(action.placement);
    s->shownFlag = 1;
    if (picture >= 0)
      draw.AddSprite(lzw, picture, x, y, layerOf(), s->number, 1, kStageSettled, -1);
    return;
  }
  // A negative picture means no sprite is added, though the set still starts playing and counts as
  // shown.
  const int picture = s->SelectState(action.state);
  const auto [x, y] = s->SetPlacement(action.placement);
  if (s->shownFlag == 0)
    draw.StopSetAnimation(lzw, *s, nullptr, 0);
  sets.StartSetPlayback(draw, lzw, *s);
  s->shownFlag = 1;
  if (picture >= 0)
    draw.AddSprite(lzw, picture, x, y, layerOf(), s->number, 1, kStageSettled, -1);
}

}  // namespace quill
