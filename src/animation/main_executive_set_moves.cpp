// A set's glide from one placement to another, stepped by the tick while it holds the script,
// and finished at once by the player's input when the script allows it.
#include "script/main_executive.h"

namespace quill {

namespace {

int Truncated(float v) {
  return static_cast<int>(v);
}

}  // namespace

void MainExecutive::StartSetMove(std::int32_t s, std::int32_t moveMode) {
  AnimationSet& set = SetOperand(s);
  set.ClearEffect();
  movingSetIndex = s;
  set.moveMode = moveMode;
  const std::int32_t state = ReadValueArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  ReadNumberArg("");
  const std::size_t n = operands.numberArgs.size();
  const std::int32_t from = operands.numberArgs[n - 3];
  const std::int32_t to = operands.numberArgs[n - 2];
  const std::int32_t ms = operands.numberArgs[n - 1];
  if (fastForward.SkipToUnread() != 0) {
    // Skipped text shows no move: the set stands at its target.
    setMoveActive = 0;
    movingSetIndex = -1;
    set.shownFlag = 1;
    set.placementChangedFlag = 0;
    set.SelectState(state);
    const auto [x, y] = set.SetPlacement(to);
    set.transitionCode = 0;
    draw.ChangeWithoutTransition();
    draw.AddSpriteDeferred(set.GetEventPicture(-1), x, y, set.PlacementLayer(set.placement), s, 0,
                           kStageAppear, -1);
    return;
  }
  set.StartMove(state, from, to, ms);
  const int p = set.GetEventPicture(-1);
  set.AddPictureUse(p);
  lzw.LoadPicture(p, set.moveStartX, set.moveStartY);
  const PicturePtr picture = lzw.GetCachedPicture(p);
  movingSetSprite = draw.AddSprite(lzw, p, set.moveStartX, set.moveStartY, set.PlacementLayer(from),
                                   s, 1, kStageSettled, s);
  if (picture)
    draw.RedrawAndQueue(*picture, updateRects);
  setMoveActive = 1;
}

void MainExecutive::StepSetMove() {
  MoveSetSprite(false);
}

void MainExecutive::FinishSetMove() {
  MoveSetSprite(true);
}

void MainExecutive::MoveSetSprite(bool finish) {
  AnimationSet* set = movingSetIndex < 0 ? nullptr : draw.OwnerSet(movingSetIndex);
  if (set == nullptr) {
    setMoveActive = 0;
    movingSetIndex = -1;
    return;
  }
  const int s = movingSetIndex;
  const int p = set->GetEventPicture(-1);
  const int layer = set->placement == -1 ? -1 : set->PlacementLayer(set->placement);
  const PicturePtr q = lzw.GetCachedPicture(p);
  // The sprite is taken off where it was last put.
  movingSetSprite.x = Truncated(set->moveX);
  movingSetSprite.y = Truncated(set->moveY);
  movingSetSprite.PlacePicture();
  // A move finished by the player's input draws the window over it at once.
  const CDraw::DrawOver drawOver =
      finish ? CDraw::DrawOver([this] { RedrawMessageWindow(); }) : CDraw::DrawOver();
  if (q)
    draw.RemovePictureAndQueue(*q, updateRects, drawOver);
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
    setMoveActive = 0;
    movingSetIndex = -1;
    set->shownFlag = 1;
    set->placementChangedFlag = 0;
  }
  const int x = Truncated(set->moveX);
  const int y = Truncated(set->moveY);
  if (q)
    q->PlaceAt(x, y);
  movingSetSprite = draw.AddSprite(lzw, p, x, y, layer, s, 1, kStageSettled, movingSetIndex);
  if (q)
    draw.RedrawAndQueue(*q, updateRects, drawOver);
}

}  // namespace quill
