// Action sequences on the engine's side: opcode 79 hands the loop over to the sequence, each
// pass in ModeSequence draws it, and its end leaves the chosen sets on screen or takes them off.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdActionSequence() {
  ReadNumberArg("");
  ReadNumberArg("");
  sequenceClickSkip = operands.numberArgs[1];
  lzw.LoadAnimationDefinition(operands.numberArgs[0], draw.timeline);
  sequenceRunning = 1;
  mode = ModeSequence;
  textWin.StopWaitIcon(draw, lzw, updateRects);
}

void MainExecutive::StepActionSequence(int skip) {
  // Only the music file is looped here; the rest of the sound update does not run in this
  // mode.
  sound.LoopMusicFile();
  const int ms = (skip == 1 || fastForward.SkipToUnread() == 1) ? draw.timeline.duration : frameMs;
  draw.DrawTimelineStep(ms, lzw);
  if (draw.timeline.finishedFlag == 0)
    return;
  sequenceRunning = 0;
  for (const TimelineEndAction& action : draw.timeline.endActions)
    ApplyEndAction(action);
  draw.timeline.Clear();
  mode = ModeNormal;
  // The screen was drawn past the display list: the next transition shows it again.
  draw.displayChanged = 1;
}

void MainExecutive::ApplyEndAction(const TimelineEndAction& action) {
  AnimationSet* s = draw.OwnerSet(action.setNumber);
  if (s == nullptr)
    return;
  const auto layerOf = [s] {
    const auto layer = s->placementLayers.find(s->placement);
    return layer == s->placementLayers.end() ? 0 : layer->second;
  };
  if (action.action == 1) {
    if (action.animateFlag == 1) {
      draw.StopSetAnimation(lzw, *s, &updateRects, 0);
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
  const int picture = s->SelectState(action.state);
  const auto [x, y] = s->SetPlacement(action.placement);
  if (s->shownFlag == 0)
    draw.StopSetAnimation(lzw, *s, nullptr, 0);
  draw.StartSetPlayback(lzw, *s, setsPlaying);
  s->shownFlag = 1;
  if (picture >= 0)
    draw.AddSprite(lzw, picture, x, y, layerOf(), s->number, 1, kStageSettled, -1);
}

}  // namespace quill
