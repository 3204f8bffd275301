// The screen before a whole-screen transition's change: every set's sprite shows what the set
// showed before its last selection, sprites staged to leave are still on it, and sets that did
// not change keep their sprites.
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/clip_frames.h"

namespace quill {

namespace {

int At(const std::vector<std::int32_t>& list, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                             : -1;
}

const AnimationData* ClipAt(const AnimationSet& set, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < set.clips.size()
             ? set.clips[static_cast<std::size_t>(i)]
             : nullptr;
}

}  // namespace

void CDraw::ApplySetChanges(LZW& lzw, std::uint8_t transparency) {
  WalkShownEntries([&](const WalkEntry&, int layer, SpriteRecord& r) {
    if (r.owner == kNoOwner || r.owner == kFrameSpriteOwner)
      return;
    AnimationSet* set = OwnerSet(r.owner);
    if (set == nullptr)
      return;
    // Puts picture p as the set's sprite where it stands on its layer.
    const auto put = [&](int p, std::pair<std::int32_t, std::int32_t> at, int stage) {
      if (p < 0)
        return;
      lzw.LoadPicture(p, at.first, at.second);
      // The window's byte as the player has it now: one chosen since the set's command counts.
      if (PicturePtr picture = lzw.GetCachedPicture(p))
        picture->alphaCut = transparency;
      AddSprite(lzw, p, at.first, at.second, layer, set->number, 1, stage, -1);
    };
    const bool stateChanged = set->stateChangedFlag == 1;
    const bool placementChanged = set->placementChangedFlag == 1;
    const bool animated = set->animatedFlag == 1;
    const bool wasAnimated = set->previouslyAnimatedFlag == 1;
    const auto oldAt =
        set->PlacementPosition(placementChanged ? set->previousPlacement : set->placement);
    const int oldStatic = At(set->pictures, stateChanged ? set->previousState : set->state);
    AnimationPlayback& pb = set->playback;

    if (r.stage == kStageDisappear) {
      if (!animated && !wasAnimated) {
        if (r.picture)
          r.shown = 1;
        return;
      }
      StopSetAnimation(lzw, *set, nullptr, 0);
      const auto at = set->PlacementPosition(set->placement);
      if (pb.event1Picture == -1) {
        const AnimationData* clip = set->CurrentClip();
        put(clip != nullptr ? clip->coverPicture : -1, at, kStageDisappear);
        return;
      }
      // The set leaves through its closing picture.
      const int closing = pb.event1Picture;
      set->shownFlag = 0;
      set->animatedFlag = 0;
      lzw.ReleaseAnimationSetPictures(*set);
      put(closing, at, kStageDisappear);
      set->ResetState();
      return;
    }

    if (!animated && !wasAnimated) {
      if (set->shownFlag != 1)
        return;
      if (!stateChanged && !placementChanged)
        r.releaseMarker = 1;
      else
        put(oldStatic, oldAt, kStageAppear);
      return;
    }
    if (wasAnimated)
      StopSetAnimation(lzw, *set, nullptr, 0);
    if (wasAnimated && !animated)
      TakeOffClipFrames(*this, *set, nullptr);
    pb.pendingPlacement = set->placement;
    pb.pendingState = set->state;
    if (set->shownFlag == 1 && wasAnimated) {
      const int closing = stateChanged ? pb.previousEvent1Picture : pb.event1Picture;
      if (closing != -1) {
        put(closing, oldAt, kStageAppear);
      } else {
        // The clip the set played before, whichever state it now has.
        const AnimationData* clip =
            ClipAt(*set, animated && !stateChanged ? set->state : set->previousState);
        put(clip != nullptr ? clip->coverPicture : -1, oldAt, kStageAppear);
      }
    } else if (set->shownFlag == 1) {
      if (!stateChanged && !placementChanged)
        r.releaseMarker = 1;
      else
        put(oldStatic, oldAt, kStageAppear);
    } else if (set->mapFlag == 1 && animated && wasAnimated) {
      if (const AnimationData* clip = set->CurrentClip())
        put(clip->event1Picture != -1 ? clip->event1Picture : clip->coverPicture, oldAt,
            kStageAppear);
    }
  });
  RedrawAll();
}

}  // namespace quill
