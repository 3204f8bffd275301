// A set hidden, shown or moved by the script: hiding and showing reveal the change through the
// set's own transition, a whole-screen one, or leave it staged for a later transition.
#include "graphics/set_commands.h"

#include "archive/lzw.h"
#include "graphics/clip_frames.h"
#include "script/fast_forward.h"

namespace quill {

namespace {

// Codes up to this one may run as a transition over the set's area alone.
constexpr int kLastSetTransitionCode = 8;

}  // namespace

AnimationSet* SetCommands::ScriptSet(std::int32_t s) {
  CDraw& draw = parts_.draw;
  return s < 0 || s >= draw.ScreenSetIndex() ? nullptr : draw.OwnerSet(s);
}

std::int32_t SetCommands::ScriptState(const AnimationSet& set) {
  return set.shownFlag == 1 ? set.state : kStateOffScreen;
}

SpriteRecord SetCommands::PutSetDeferred(AnimationSet& set, int event, int stage) {
  parts_.draw.ChangeWithoutTransition();
  // No transition takes off the frames of a clip the set left for a still picture.
  if (set.previouslyAnimatedFlag == 1 && set.animatedFlag == 0)
    TakeOffClipFrames(parts_.draw, set, nullptr);
  const auto [x, y] = set.PlacementPosition(set.placement);
  return parts_.draw.AddSpriteDeferred(set.GetEventPicture(event), x, y,
                                       set.PlacementLayer(set.placement), set.number, 0, stage, -1);
}

SpriteRecord SetCommands::PutSetStaged(AnimationSet& set, int event, int stage) {
  parts_.draw.ChangeWithoutTransition();
  const auto [x, y] = set.PlacementPosition(set.placement);
  return parts_.draw.AddSprite(parts_.lzw, set.GetEventPicture(event), x, y,
                               set.PlacementLayer(set.placement), set.number, 0, stage, -1);
}

void SetCommands::HideSet(AnimationSet& set, std::int32_t code, std::int32_t divisor) {
  CDraw& draw = parts_.draw;
  set.transitionCode = code;
  set.transparencyCopy = window_.view().transparency;
  set.ClearEffect();
  if (set.animatedFlag == 1 && code != kNoTransition) {
    draw.StopSetAnimation(parts_.lzw, set, &parts_.updates, 0);
    set.playback.Reset();
    set.playback.rowCount = 0;
  }
  if (set.shownFlag == 0 || set.movingFlag == 1) {
    // Nothing of the set is on screen to take off; a change already staged is revealed.
    if (code != kNoTransition && draw.DisplayChanged() == 1) {
      if (parts_.fastForward.Active())
        PutSetDeferred(set, 1, kStageDisappear);
      else
        parts_.transitions.RunScreenTransition(code, 1, 1);
    }
    return;
  }
  draw.MarkSetTransition(set.number, CDraw::kSetLeaves);
  RevealSetChange(set, 0, kStageDisappear, divisor);
}

void SetCommands::ShowSet(AnimationSet& set, std::int32_t state, std::int32_t placement,
                          std::int32_t code, std::int32_t divisor) {
  CDraw& draw = parts_.draw;
  set.transparencyCopy = window_.view().transparency;
  const std::int32_t picture = set.SelectState(state);
  const auto [x, y] = set.SetPlacement(placement);
  set.transitionCode = code;
  const SpriteRecord shown = draw.FindSprite(picture, set.number);
  if (set.effectCode != -1) {
    // The sprite goes back where the effect moved it from.
    draw.AddSprite(parts_.lzw, set.GetEventPicture(-1), x, y, set.PlacementLayer(placement),
                   set.number, 0, kStageAppear, -1);
    set.ClearEffect();
  }
  const bool unchanged =
      (set.shownFlag == 1 && set.stateChangedFlag == 0 && set.placementChangedFlag == 0) ||
      set.movingFlag == 1;
  if (shown.picture && shown.stage == kStageSettled && unchanged) {
    // The set already shows this picture there; only other changes may want revealing.
    if (code != kNoTransition && (draw.DisplayChanged() == 1 || code > kLastSetTransitionCode))
      ShowSetWithTransition(set, x, y, kStageAppear, divisor);
    return;
  }
  if (set.animatedFlag == 1 || set.previouslyAnimatedFlag == 1) {
    if (set.previouslyAnimatedFlag == 1 && set.playback.event1Picture == -1)
      draw.StopSetAnimation(parts_.lzw, set, nullptr, 0);
    playingSets_.StartSetPlayback(draw, parts_.lzw, set);
    playingSets_.MarkPlaying();
  }
  draw.MarkSetTransition(set.number, 0);
  RevealSetChange(set, 1, kStageAppear, divisor);
}

void SetCommands::RevealSetChange(AnimationSet& set, int event, int stage, int divisor) {
  const std::int32_t c = set.transitionCode;
  const bool fastForward = parts_.fastForward.Active();
  const auto [x, y] = set.PlacementPosition(set.placement);
  if (c != kNoTransition && (parts_.draw.DisplayChanged() == 1 || c > kLastSetTransitionCode)) {
    if (fastForward)
      PutSetDeferred(set, event, stage);
    else
      ShowSetWithTransition(set, x, y, stage, divisor);
    return;
  }
  SpriteRecord put;
  if (c == kNoTransition) {
    // Staged: the sprite waits for the next transition.
    put = fastForward ? PutSetDeferred(set, event, stage) : PutSetStaged(set, event, stage);
  } else {
    window_.stopWaitIcon();
    if (fastForward)
      PutSetDeferred(set, event, stage);
    else
      parts_.transitions.RunSetTransition(c, divisor);
  }
  if (put.picture)
    put.picture->alphaCut = window_.view().transparency;
}

void SetCommands::ShowSetWithTransition(AnimationSet& set, int x, int y, int stage, int divisor) {
  parts_.draw.ChangeWithoutTransition();
  parts_.draw.AddSprite(parts_.lzw, set.GetEventPicture(-1), x, y,
                        set.PlacementLayer(set.placement), set.number, 0, stage, -1);
  parts_.transitions.RunScreenTransition(set.transitionCode, 1, divisor);
}

void SetCommands::MoveSet(std::int32_t s, AnimationSet& set, std::int32_t moveMode,
                          std::int32_t state, std::int32_t from, std::int32_t to, std::int32_t ms) {
  if (parts_.fastForward.SkipToUnread() != 0)
    setMove_.PlaceAtTarget(s, set, moveMode, state, to);
  else
    setMove_.StartSetMove(s, set, moveMode, state, from, to, ms);
  // A set gliding in a clip plays its frames where the glide ends.
  if (set.animatedFlag == 1)
    playingSets_.MarkPlaying();
}

}  // namespace quill
