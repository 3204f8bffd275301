// The screen after a change: the sprites staged to appear are settled (a set shows its new
// state's picture), those staged to disappear go with their sets, and everything is redrawn.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

namespace {

struct SetPlace {
  int x = 0;
  int y = 0;
  int layer = 0;
};

// The set's current placement; a placement the set does not define keeps the sprite's layer.
SetPlace PlaceOf(const AnimationSet& set, int spriteLayer) {
  SetPlace place{0, 0, spriteLayer};
  if (const auto at = set.placementPositions.find(set.placement);
      at != set.placementPositions.end()) {
    place.x = at->second.first;
    place.y = at->second.second;
  }
  if (const auto layer = set.placementLayers.find(set.placement);
      layer != set.placementLayers.end())
    place.layer = layer->second;
  return place;
}

}  // namespace

void CDraw::RebuildSetSprites(LZW& lzw, int apply) {
  ClearSurface();
  // Puts picture p as the set's settled sprite at its placement; false when p names nothing,
  // and the sprite is then settled as it is.
  const auto put = [&](AnimationSet& set, int picture, int spriteLayer) {
    if (picture < 0)
      return false;
    const SetPlace place = PlaceOf(set, spriteLayer);
    AddSprite(lzw, picture, place.x, place.y, place.layer, set.number, 1, kStageSettled, -1);
    return true;
  };
  const auto settle = [](SpriteRecord& r) {
    r.shown = 1;
    r.stage = kStageSettled;
  };
  WalkShownEntries([&](const WalkEntry& entry, int layer, SpriteRecord& r) {
    AnimationSet* set = OwnerSet(r.owner);
    if (r.stage == kStageDisappear) {
      if (set != nullptr) {
        if (set->animatedFlag == 1)
          StopSetAnimation(lzw, *set, nullptr, 0);
        set->shownFlag = 0;
        set->previouslyAnimatedFlag = 0;
        set->animatedFlag = 0;
        lzw.ReleaseAnimationSetPictures(*set);
        set->ResetState();
      }
      if (!Erased(entry))
        EraseEntry(entry.it);
      return;
    }
    if (set == nullptr) {
      if (r.stage == kStageAppear)
        settle(r);
      return;
    }
    if (r.stage != kStageAppear) {
      lzw.ReleaseAnimationSetPicturesKeepCurrent(*set);
      return;
    }
    set->shownFlag = 1;
    AnimationPlayback& pb = set->playback;
    const bool changed = set->stateChangedFlag != 0 || set->placementChangedFlag != 0;
    const bool isStatic = set->animatedFlag == 0;
    if (changed && isStatic && apply == 1 && pb.previousEvent1Picture == -1) {
      set->stateChangedFlag = 0;
      if (!put(*set, set->GetEventPicture(0), layer))
        settle(r);
      lzw.ReleaseAnimationSetPicturesKeepCurrent(*set);
      set->placementChangedFlag = 0;
      set->previouslyAnimatedFlag = 0;
      return;
    }
    set->stateChangedFlag = 0;
    set->placementChangedFlag = 0;
    set->previouslyAnimatedFlag = 0;
    bool placed = false;
    if (pb.event0Picture != -1 && !isStatic && apply == 1) {
      pb.pendingChangeFlag = 1;
      placed = put(*set, pb.event0Picture, layer);
    } else if (pb.event1Picture != -1 || pb.previousEvent1Picture != -1) {
      // The screen before showed a closing picture in the set's place: the state's own picture
      // replaces it (a clip's cover, which its frames then play over).
      placed = put(*set, set->GetEventPicture(0), layer);
      if (isStatic)
        pb.previousEvent1Picture = -1;
    } else if (changed && !isStatic) {
      // The before form left the clip's cover where the set stood; its frames already play at
      // the new placement, and the cover goes there with them.
      placed = put(*set, set->GetEventPicture(0), layer);
    }
    if (!placed && !Erased(entry))
      settle(r);
    lzw.ReleaseAnimationSetPicturesKeepCurrent(*set);
  });
  RedrawAll();
}

}  // namespace quill
