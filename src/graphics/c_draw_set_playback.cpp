// Playing sets on screen: restarting and stopping their frame programs, and the tick that steps
// them and replaces their frame sprites.
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {
namespace {

// The picture of number n as the cache or, failing that, a sprite on the list holds it.
PicturePtr HeldPicture(const CDraw& draw, LZW& lzw, int n) {
  if (PicturePtr cached = lzw.CachedPicture(n))
    return cached;
  for (const auto& [layer, r] : draw.Sprites()) {
    if (r.pictureNumber == n && r.picture)
      return r.picture;
  }
  return nullptr;
}

bool Meets(const Rect& a, const Rect& b) {
  return !platform::IntersectRect(a, b).IsEmpty();
}

}  // namespace

void CDraw::StartSetPlayback(LZW& lzw, AnimationSet& set, int& started) {
  if (set.previouslyAnimatedFlag == 1) {
    set.playback.savedRowFrameIndexes.clear();
    set.playback.savedRowPositions.clear();
    set.playback.Reset();
  }
  if (set.animatedFlag != 1)
    return;
  started = 1;
  set.StartPlayback(random);
  // The frames are cached before they are shown.
  for (const int p : set.playback.pictures)
    lzw.LoadPicture(p, 0, 0);
}

void CDraw::StopSetAnimation(LZW& lzw, AnimationSet& set, UpdateRectQueue* queue, int useCurrent) {
  // Frames of a clip without cover are the set's own sprite and go with it.
  const AnimationData* clip = set.CurrentClip();
  if (set.animatedFlag != 1 || clip == nullptr || clip->coverPicture == -1)
    return;
  bool onScreen = false;
  for (auto it = WalkBegin(); it != WalkEnd() && !onScreen; ++it)
    onScreen = it->second.owner == set.number;
  if (!onScreen)
    return;
  AnimationPlayback& pb = set.playback;
  const bool stateChanged = set.stateChangedFlag == 1;
  const bool fromSaved = stateChanged || (set.placementChangedFlag == 1 && useCurrent != 1);
  const bool atSaved = set.placementChangedFlag == 1 && useCurrent != 1;
  for (std::size_t r = 0; r < static_cast<std::size_t>(std::max(pb.rowCount, 0)); ++r) {
    // What the rows stood at when the playback was last reset, when the state or placement
    // changed since; the rows as they stand otherwise (or when nothing was kept).
    const auto& rows = stateChanged && r < pb.previousRows.size() ? pb.previousRows : pb.rows;
    if (r >= rows.size())
      break;
    const auto& indexes = fromSaved && r < pb.savedRowFrameIndexes.size() ? pb.savedRowFrameIndexes
                                                                          : pb.rowFrameIndexes;
    const std::int32_t index = r < indexes.size() ? indexes[r] : 0;
    if (index >= 0 && static_cast<std::size_t>(index) < rows[r].size()) {
      const AnimationDataFrame& f = rows[r][static_cast<std::size_t>(index)];
      if (f.picture != -1 && f.picture != kNoFramePicture) {
        if (PicturePtr picture = HeldPicture(*this, lzw, f.picture)) {
          const bool saved = atSaved && r < pb.savedRowPositions.size();
          const auto [x, y] =
              saved ? pb.savedRowPositions[r] : AnimationPlayback::Position{f.x, f.y};
          picture->PlaceAt(x, y);
          if (queue != nullptr)
            queue->Push({f.x, f.y, f.x + picture->width, f.y + picture->height});
          RemovePictureAt(*picture);
        }
      }
    }
    if (r < pb.rowPictures.size())
      pb.rowPictures[r] = -1;
  }
  // The frame sprites go; a sprite of another owner that shows the same picture (a background,
  // another set) stays.
  for (const int p : pb.pictures) {
    lzw.ReleasePicture(p);
    for (auto it = WalkBegin(); it != WalkEnd();) {
      const auto next = std::next(it);
      const int owner = it->second.owner;
      if (it->second.pictureNumber == p && (owner == kFrameSpriteOwner || owner == set.number))
        EraseEntry(it);
      it = next;
    }
  }
}

int CDraw::TickAnimationSets(LZW& lzw, UpdateRectQueue& queue, int ms, const WindowView& window,
                             bool& windowMet) {
  int result = 0;
  for (int layer = 0; layer < layerCount; ++layer) {
    const auto [first, last] = displayList.equal_range(layer);
    tickOwners_.clear();
    for (auto it = first; it != last; ++it) {
      const AnimationSet* s = OwnerSet(it->second.owner);
      if (s != nullptr && s->animatedFlag == 1)
        tickOwners_.push_back(it->second.owner);
    }
    if (tickOwners_.empty())
      continue;
    result = 1;
    if (IsLayerHidden(layer) != 0)
      continue;
    // The sprites are replaced as the sets are stepped: each set is looked up again, and one
    // whose sprite went meanwhile is not stepped. A gliding set's frames wait for the glide's
    // end, where its playback starts again.
    for (std::size_t k = 0; k < tickOwners_.size(); ++k) {
      const int owner = tickOwners_[k];
      bool present = false;
      for (auto [it, end] = displayList.equal_range(layer); it != end && !present; ++it)
        present = it->second.owner == owner;
      AnimationSet* s = OwnerSet(owner);
      if (present && s != nullptr && s->animatedFlag == 1 && s->movingFlag == 0)
        TickSet(lzw, queue, ms, window, layer, *s, windowMet);
    }
  }
  return result;
}

void CDraw::TickSet(LZW& lzw, UpdateRectQueue& queue, int ms, const WindowView& window, int layer,
                    AnimationSet& set, bool& windowMet) {
  AnimationPlayback& pb = set.playback;
  const AnimationDataFrame f = pb.StepFrameProgram(ms, random, 0);
  const int owner = set.number;
  const auto queueRect = [&](const CPicture& picture) {
    const Rect r = picture.rect.AsRect();
    queue.Push(r);
    if (Meets(r, window.rect))
      windowMet = true;
  };

  if (pb.pendingChangeFlag == 1) {
    pb.pendingChangeFlag = 0;
    set.placement = pb.pendingPlacement;
    set.state = pb.pendingState;
    if (const AnimationData* clip = set.CurrentClip()) {
      const int p = clip->coverPicture != -1 ? clip->coverPicture : clip->event0Picture;
      const auto at = set.placementPositions.find(set.placement);
      const auto [x, y] =
          at != set.placementPositions.end() ? at->second : AnimationPlayback::Position{0, 0};
      const auto layerAt = set.placementLayers.find(set.placement);
      lzw.LoadPicture(p, x, y);
      set.AddPictureUse(p);
      if (PicturePtr picture = HeldPicture(*this, lzw, p)) {
        picture->alphaCut = window.transparency;
        AddSprite(picture, p, x, y, layerAt != set.placementLayers.end() ? layerAt->second : 0,
                  owner, 1, kStageSettled, -1);
        RedrawPictureArea(*picture);
        queueRect(*picture);
        windowMet = true;
      }
    }
    if ((f.type == kFrameShow || f.type == kFrameRandomShow) && !pb.rowRestartFlags.empty())
      pb.rowRestartFlags[0] = 1;
  }

  if (pb.rowRestartFlags.empty() || pb.rowRestartFlags[0] != 1)
    return;
  const AnimationData* clip = set.CurrentClip();
  const bool hasCover = clip != nullptr && clip->coverPicture != -1;
  if (!hasCover && clip != nullptr) {
    const SpriteRecord r = FindSprite(clip->event0Picture, owner);
    if (r.picture) {
      r.PlacePicture();
      RemovePictureAt(*r.picture);
    }
  }
  const int shown = pb.rowPictures.empty() ? -1 : pb.rowPictures[0];
  const AnimationPlayback::Position at =
      pb.rowPositions.empty() ? AnimationPlayback::Position{0, 0} : pb.rowPositions[0];
  // A hold frame already in place is left alone.
  if (f.type == kFrameHold && shown == f.picture && at == AnimationPlayback::Position{f.x, f.y})
    return;
  if (shown != -1) {
    if (PicturePtr picture = HeldPicture(*this, lzw, shown)) {
      picture->PlaceAt(at.first, at.second);
      queueRect(*picture);
      RemovePictureAt(*picture);
    }
  }
  if (transitionRunning != 0 || displayChanged != 0 || !FrameShowsPicture(f))
    return;
  const SpriteRecord r = AddSprite(lzw, f.picture, f.x, f.y, layer,
                                   hasCover ? kFrameSpriteOwner : owner, 1, kStageSettled, -1);
  if (r.picture) {
    r.picture->alphaCut = window.transparency;
    RedrawPictureArea(*r.picture);
    queueRect(*r.picture);
  }
}

}  // namespace quill
