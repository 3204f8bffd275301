// The animation-control command: hides a set, shows it in a state at a placement, moves it or
// gives it an effect. Showing and hiding reveal the change through the set's own transition, a
// whole-screen one, or leave it staged for a later transition.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

namespace {

constexpr int kNoTransition = 9999;
// Codes up to this one may run as a transition over the set's area alone.
constexpr int kLastSetTransitionCode = 8;

}  // namespace

AnimationSet& MainExecutive::SetOperand(std::int32_t s) {
  // A negative number names no set; the sentinel and beyond are refused by the caller.
  AnimationSet* set = s < 0 ? nullptr : draw.OwnerSet(s);
  if (set == nullptr)
    ThrowOperandError("");
  return *set;
}

SpriteRecord MainExecutive::PutSetDeferred(AnimationSet& set, int event, int stage) {
  draw.ChangeWithoutTransition();
  const auto [x, y] = set.PlacementPosition(set.placement);
  return draw.AddSpriteDeferred(set.GetEventPicture(event), x, y, set.PlacementLayer(set.placement),
                                set.number, 0, stage, -1);
}

SpriteRecord MainExecutive::PutSetStaged(AnimationSet& set, int event, int stage) {
  draw.ChangeWithoutTransition();
  const auto [x, y] = set.PlacementPosition(set.placement);
  return draw.AddSprite(lzw, set.GetEventPicture(event), x, y, set.PlacementLayer(set.placement),
                        set.number, 0, stage, -1);
}

void MainExecutive::CmdAnimationControl() {
  ReadNumberArg("");
  ReadNumberArg("");
  const std::int32_t s = operands.numberArgs[0];
  const std::int32_t mode = operands.numberArgs[1];
  // The sentinel, the numbers after it and negative numbers name no set the script may change:
  // the line does nothing, as does a mode the command does not have (its operands are unknown).
  AnimationSet* found = s < 0 || s >= draw.ScreenSetIndex() ? nullptr : draw.OwnerSet(s);
  if (found == nullptr)
    return;
  AnimationSet& set = *found;
  switch (mode) {
    case 0:
      HideSet(set);
      return;
    case 1:
      ShowSet(set);
      return;
    case 2:
    case 3: {
      const std::int32_t state = ReadValueArg("");
      ReadNumberArg("");
      ReadNumberArg("");
      ReadNumberArg("");
      const auto& a = operands.numberArgs;
      const std::size_t n = a.size();
      const std::int32_t moveMode = mode == 2 ? 2 : 1;
      if (fastForward.SkipToUnread() != 0)
        setMove.PlaceAtTarget(s, set, moveMode, state, a[n - 2]);
      else
        setMove.StartSetMove(s, set, moveMode, state, a[n - 3], a[n - 2], a[n - 1]);
      return;
    }
    case 4: {
      ReadNumberArg("");
      const std::int32_t code = operands.numberArgs.back();
      if (code == PlayingSets::kEffectOff) {
        playingSets.EndSetEffect(draw, updateRects, set);
        return;
      }
      ReadNumberArg("");
      ReadNumberArg("");
      const auto& a = operands.numberArgs;
      const std::size_t n = a.size();
      playingSets.SetSetEffect(draw, updateRects, set, code, a[n - 2], a[n - 1]);
      return;
    }
    default:
      return;
  }
}

void MainExecutive::HideSet(AnimationSet& set) {
  const std::int32_t c = ReadValueArg("");
  ReadNumberArg("");
  const std::int32_t d = operands.numberArgs.back();
  set.transitionCode = c;
  set.transparencyCopy = textWin.Transparency();
  set.ClearEffect();
  if (set.animatedFlag == 1 && c != kNoTransition) {
    draw.StopSetAnimation(lzw, set, &updateRects, 0);
    set.playback.Reset();
    set.playback.rowCount = 0;
  }
  if (set.shownFlag == 0 || set.movingFlag == 1) {
    // Nothing of the set is on screen to take off; a change already staged is revealed.
    if (c != kNoTransition && draw.DisplayChanged() == 1) {
      if (fastForward.Active())
        PutSetDeferred(set, 1, kStageDisappear);
      else
        RunScreenTransitionForSets(c, 1);
    }
    return;
  }
  draw.MarkSetTransition(set.number, CDraw::kSetLeaves);
  RevealSetChange(set, 0, kStageDisappear, d);
}

void MainExecutive::ShowSet(AnimationSet& set) {
  // A state the set lacks leaves its selection as it was.
  const std::int32_t state = ReadValueArg("");
  ReadNumberArg("");
  const std::int32_t key = operands.numberArgs.back();
  const std::int32_t c = ReadValueArg("");
  ReadNumberArg("");
  const std::int32_t d = operands.numberArgs.back();
  set.transparencyCopy = textWin.Transparency();
  const std::int32_t picture = set.SelectState(state);
  const auto [x, y] = set.SetPlacement(key);
  set.transitionCode = c;
  const SpriteRecord shown = draw.FindSprite(picture, set.number);
  if (set.effectCode != -1) {
    // The sprite goes back where the effect moved it from.
    draw.AddSprite(lzw, set.GetEventPicture(-1), x, y, set.PlacementLayer(key), set.number, 0,
                   kStageAppear, -1);
    set.ClearEffect();
  }
  const bool unchanged =
      (set.shownFlag == 1 && set.stateChangedFlag == 0 && set.placementChangedFlag == 0) ||
      set.movingFlag == 1;
  if (shown.picture && shown.stage == kStageSettled && unchanged) {
    // The set already shows this picture there; only other changes may want revealing.
    if (c != kNoTransition && (draw.DisplayChanged() == 1 || c > kLastSetTransitionCode))
      ShowSetWithTransition(set, x, y, kStageAppear, d);
    return;
  }
  if (set.animatedFlag == 1 || set.previouslyAnimatedFlag == 1) {
    if (set.previouslyAnimatedFlag == 1 && set.playback.event1Picture == -1)
      draw.StopSetAnimation(lzw, set, nullptr, 0);
    playingSets.StartSetPlayback(draw, lzw, set);
    playingSets.MarkPlaying();
  }
  draw.MarkSetTransition(set.number, 0);
  RevealSetChange(set, 1, kStageAppear, d);
}

void MainExecutive::RevealSetChange(AnimationSet& set, int event, int stage, int divisor) {
  const std::int32_t c = set.transitionCode;
  const auto [x, y] = set.PlacementPosition(set.placement);
  if (c != kNoTransition && (draw.DisplayChanged() == 1 || c > kLastSetTransitionCode)) {
    if (fastForward.Active())
      PutSetDeferred(set, event, stage);
    else
      ShowSetWithTransition(set, x, y, stage, divisor);
    return;
  }
  SpriteRecord put;
  if (c == kNoTransition) {
    // Staged: the sprite waits for the next transition.
    put =
        fastForward.Active() ? PutSetDeferred(set, event, stage) : PutSetStaged(set, event, stage);
  } else {
    textWin.StopWaitIcon(draw, lzw, updateRects);
    if (fastForward.Active())
      PutSetDeferred(set, event, stage);
    else
      RunSetTransition(set, divisor);
  }
  if (put.picture)
    put.picture->alphaCut = textWin.Transparency();
}

}  // namespace quill
