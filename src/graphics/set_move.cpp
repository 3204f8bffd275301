// A set's glide between two placements on the screen: its sprite taken off where it was last put
// and put again where the glide stands, the area under it drawn again.
#include "graphics/set_move.h"

#include "archive/lzw.h"
#include "graphics/clip_frames.h"

namespace quill {

namespace {

int Truncated(float v) {
  return static_cast<int>(v);
}

}  // namespace

bool SetMove::MayBeFinished() const {
  if (setMoveActive == 0)
    return false;
  const AnimationSet* set = draw_.OwnerSet(movingSetIndex);
  return set != nullptr && set->moveMode == 1;
}

void SetMove::Reset() {
  setMoveActive = 0;
  movingSetIndex = -1;
}

void SetMove::PlaceAtTarget(std::int32_t s, AnimationSet& set, std::int32_t moveMode,
                            std::int32_t state, std::int32_t to) {
  set.ClearEffect();
  set.moveMode = moveMode;
  Reset();
  set.shownFlag = 1;
  set.placementChangedFlag = 0;
  LeaveFrames(set);
  set.SelectState(state);
  const auto [x, y] = set.SetPlacement(to);
  PlayAgain(set);
  set.transitionCode = 0;
  draw_.ChangeWithoutTransition();
  draw_.AddSpriteDeferred(set.GetEventPicture(-1), x, y, set.PlacementLayer(set.placement), s, 0,
                          kStageAppear, -1);
}

void SetMove::StartSetMove(std::int32_t s, AnimationSet& set, std::int32_t moveMode,
                           std::int32_t state, std::int32_t from, std::int32_t to,
                           std::int32_t ms) {
  set.ClearEffect();
  movingSetIndex = s;
  set.moveMode = moveMode;
  LeaveFrames(set);
  set.StartMove(state, from, to, ms);
  const int p = set.GetEventPicture(-1);
  set.AddPictureUse(p);
  lzw_.LoadPicture(p, set.moveStartX, set.moveStartY);
  const PicturePtr picture = lzw_.GetCachedPicture(p);
  movingSetSprite = draw_.AddSprite(lzw_, p, set.moveStartX, set.moveStartY,
                                    set.PlacementLayer(from), s, 1, kStageSettled, s);
  if (picture)
    draw_.RedrawAndQueue(*picture, updateRects_);
  setMoveActive = 1;
}

void SetMove::StepSetMove(int frameMs) {
  MoveSetSprite(false, frameMs);
}

void SetMove::FinishSetMove() {
  MoveSetSprite(true, 0);
}

void SetMove::MoveSetSprite(bool finish, int frameMs) {
  CDraw& draw = draw_;
  AnimationSet* set = movingSetIndex < 0 ? nullptr : draw.OwnerSet(movingSetIndex);
  if (set == nullptr) {
    Reset();
    return;
  }
  const int s = movingSetIndex;
  const int p = set->GetEventPicture(-1);
  const int layer = set->placement == -1 ? -1 : set->PlacementLayer(set->placement);
  const PicturePtr q = lzw_.GetCachedPicture(p);
  // The sprite is taken off where it was last put.
  movingSetSprite.x = Truncated(set->moveX);
  movingSetSprite.y = Truncated(set->moveY);
  movingSetSprite.PlacePicture();
  // A move finished by the player's input draws the window over it at once.
  const CDraw::DrawOver drawOver = finish ? redrawWindow_ : CDraw::DrawOver();
  if (q)
    draw.RemovePictureAndQueue(*q, updateRects_, drawOver);
  bool ended = false;
  if (finish) {
    set->movingFlag = 0;
    set->moveX = static_cast<float>(set->moveTargetX);
    set->moveY = static_cast<float>(set->moveTargetY);
    ended = true;
  } else {
    ended = set->StepMove(frameMs) == 1;
  }
  if (ended) {
    Reset();
    set->shownFlag = 1;
    set->placementChangedFlag = 0;
  }
  const int x = Truncated(set->moveX);
  const int y = Truncated(set->moveY);
  if (q)
    q->PlaceAt(x, y);
  movingSetSprite = draw.AddSprite(lzw_, p, x, y, layer, s, 1, kStageSettled, movingSetIndex);
  if (q)
    draw.RedrawAndQueue(*q, updateRects_, drawOver);
  if (ended)
    PlayAgain(*set);
}

void SetMove::LeaveFrames(const AnimationSet& set) {
  // The frames' rows hold the positions of the placement the glide begins at.
  if (set.animatedFlag == 1)
    TakeOffClipFrames(draw_, set, &updateRects_);
}

void SetMove::PlayAgain(AnimationSet& set) {
  if (set.animatedFlag != 1)
    return;
  int started = 0;
  draw_.StartSetPlayback(lzw_, set, started);
}

}  // namespace quill
