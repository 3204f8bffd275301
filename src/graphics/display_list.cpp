// The display list: sprites placed, found, staged and removed on layers.
#include <algorithm>

#include "graphics/c_draw.h"
#include "graphics/walk_scope.h"

namespace quill {

// Walks cover layers 0 to layerCount - 1 in ascending order. With layerCount 3, entries on layers
// 0, 1 and 2 are visited, while those on negative layers or on layer 3 stay in the list unvisited.
// A layerCount of 0 gives an empty range.
DisplayList::iterator CDraw::WalkBegin() {
  return displayList.lower_bound(0);
}
DisplayList::iterator CDraw::WalkEnd() {
  return layerCount > 0 ? displayList.lower_bound(layerCount) : WalkBegin();
}
DisplayList::const_iterator CDraw::WalkBegin() const {
  return displayList.lower_bound(0);
}
DisplayList::const_iterator CDraw::WalkEnd() const {
  return layerCount > 0 ? displayList.lower_bound(layerCount) : WalkBegin();
}

// Keeps the record's address beside the iterator, because an iterator to an erased entry may not
// be read. Erased can then compare addresses without touching the entry.
std::vector<CDraw::WalkEntry> CDraw::SnapshotWalk() {
  std::vector<WalkEntry> entries;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it)
    entries.push_back({it, &it->second});
  return entries;
}

bool CDraw::Erased(const WalkEntry& entry) const {
  return std::find(erasedDuringWalks_.begin(), erasedDuringWalks_.end(), entry.record) !=
         erasedDuringWalks_.end();
}

// Erasures made during a walk must go through here: the address is noted before the entry dies, so
// that the walk's snapshot can skip it.
void CDraw::EraseEntry(DisplayList::iterator it) {
  if (walkDepth_ > 0)
    erasedDuringWalks_.push_back(&it->second);
  displayList.erase(it);
}

void CDraw::WalkShownEntries(
    const std::function<void(const WalkEntry&, int, SpriteRecord&)>& visit) {
  const WalkScope scope(walkDepth_, erasedDuringWalks_);
  for (const WalkEntry& entry : SnapshotWalk()) {
    if (Erased(entry))
      continue;
    const int layer = entry.it->first;
    // This call also selects grayscale for the layer, so it has to run for each entry before the
    // visit draws anything.
    if (IsLayerHidden(layer) != 0)
      continue;
    visit(entry, layer, entry.it->second);
  }
  FinishLayerWalk();
}

SpriteRecord CDraw::AddSprite(PicturePtr picture, int pictureNumber, int x, int y, int layer,
                              int owner, int shown, int stage, int releaseMarker) {
  // The use is counted even when no picture is given, as for a deferred sprite. The blend mode is
  // written into the shared picture and so applies to its other holders too.
  if (AnimationSet* set = OwnerSet(owner)) {
    set->AddPictureUse(pictureNumber);
    if (picture && set->placement != -1) {
      const auto mode = set->placementBlendModes.find(set->placement);
      if (mode != set->placementBlendModes.end())
        picture->compositeMode = mode->second;
    }
  }
  const SpriteRecord record(owner, pictureNumber, x, y, std::move(picture), layer, shown,
                            releaseMarker, stage);
  if (stage == kStageAppear || stage == kStageDisappear)
    displayChanged = 1;
  if (owner >= 0) {
    // A set keeps one sprite: the one on the requested layer is updated where it stands, those
    // on other layers go.
    const WalkScope scope(walkDepth_, erasedDuringWalks_);
    for (const WalkEntry& entry : SnapshotWalk()) {
      if (Erased(entry) || entry.record->owner != owner)
        continue;
      // If set 5 stands on layer 2 and layer 4 is asked for, the old entry is erased and a new one
      // is inserted below. If layer 2 is asked for, the entry is overwritten and keeps its place
      // among its layer's sprites.
      if (entry.it->first != layer) {
        EraseEntry(entry.it);
        continue;
      }
      entry.it->second.Assign(record);
      return entry.it->second;
    }
  }
  // A new entry goes behind those already on its layer, so walks reach it after them.
  return displayList.emplace(layer, record)->second;
}

// Stores only the picture number; SettleDeferredSprites loads the picture later, or drops the
// sprite if it is disappearing by then.
SpriteRecord CDraw::AddSpriteDeferred(int pictureNumber, int x, int y, int layer, int owner,
                                      int shown, int stage, int releaseMarker) {
  if (AnimationSet* set = OwnerSet(owner))
    set->shownFlag = (stage == kStageAppear || stage == kStageSettled) ? 1 : 0;
  return AddSprite(nullptr, pictureNumber, x, y, layer, owner, shown, stage, releaseMarker);
}

void CDraw::SettleDeferredSprites(const PictureLoader& load) {
  const WalkScope scope(walkDepth_, erasedDuringWalks_);
  for (const WalkEntry& entry : SnapshotWalk()) {
    if (Erased(entry))
      continue;
    SpriteRecord& r = entry.it->second;
    // Disappearing sprites are erased without loading a picture, and their set is reset and marked
    // as not shown.
    if (r.stage == kStageDisappear) {
      if (AnimationSet* set = OwnerSet(r.owner)) {
        set->ResetState();
        set->shownFlag = 0;
      }
      EraseEntry(entry.it);
      continue;
    }
    if (!r.picture)
      r.picture = load(r.pictureNumber, r.x, r.y);
  }
}

// Returns a copy that shares the picture. No match gives a record with a null picture, but so does
// a deferred sprite not yet loaded.
SpriteRecord CDraw::FindSprite(int pictureNumber, int owner) const {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.pictureNumber == pictureNumber && it->second.owner == owner)
      return it->second;
  }
  return SpriteRecord{};
}

// Inserts without AddSprite's search for the owner's existing sprite, so the caller must know that
// the sprite is off the list.
void CDraw::PutSpriteBack(const SpriteRecord& record) {
  displayList.emplace(record.layer, record);
}

bool CDraw::KeepSprite(int pictureNumber, int owner) {
  for (auto& [layer, sprite] : displayList) {
    if (sprite.pictureNumber != pictureNumber || sprite.owner != owner)
      continue;
    // Revokes a pending disappearance, such as one from MarkAllSpritesStaged; other stages stay as
    // they are.
    if (sprite.stage == kStageDisappear)
      sprite.stage = kStageSettled;
    return true;
  }
  return false;
}

int CDraw::IsPictureUnused(int pictureNumber) const {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.pictureNumber == pictureNumber)
      return 0;
  }
  return 1;
}

int CDraw::IsAnimationUnused(int animationNumber) const {
  for (const auto& [layer, number] : animationLayerMap) {
    if (number == animationNumber)
      return 0;
  }
  return 1;
}

int CDraw::MarkAllSpritesStaged() {
  int any = 0;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    it->second.stage = kStageDisappear;
    any = 1;
  }
  if (any != 0)
    displayChanged = 1;
  return any;
}

void CDraw::SetSpriteAlphaCut(std::uint8_t cut) {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.picture)
      it->second.picture->alphaCut = cut;
  }
}

// Works on clipRect, which the caller sets first. The area is filled with the background, then the
// remaining sprites are redrawn in layer order. Removing a sprite on layer 3 from between layers 1
// and 5 draws 1, erases 3, draws 5 and returns 3. Without a match the area is still repainted and
// the result is -1. Sprites on hidden layers are neither drawn nor erased.
int CDraw::EraseAndRedrawClip(const std::function<bool(const SpriteRecord&)>& matches,
                              const std::function<void(const SpriteRecord&)>& beforeErase) {
  FillRect(clipRect, backgroundColour);
  int removedLayer = -1;
  WalkShownEntries([&](const WalkEntry& entry, int layer, SpriteRecord& r) {
    if (matches(r)) {
      removedLayer = layer;
      if (beforeErase) {
        beforeErase(r);
        // The callback may release the owner's set and erase this very entry, and a second erase
        // would be undefined.
        if (Erased(entry))
          return;
      }
      EraseEntry(entry.it);
      return;
    }
    if (r.picture && r.shown == 1) {
      r.PlacePicture();
      DrawPictureClipped(*r.picture);
    }
  });
  partialRedraw = 0;
  return removedLayer;
}

int CDraw::RemovePictureAt(const CPicture& picture) {
  // Copied because erasing the sprite can drop the last reference to the picture while the walk
  // still compares.
  const int number = picture.number;
  const int px = picture.x;
  const int py = picture.y;
  SetClipFromPicture(picture);
  return EraseAndRedrawClip(
      [&](const SpriteRecord& r) { return r.pictureNumber == number && r.x == px && r.y == py; });
}

int CDraw::RemoveSprite(const SpriteRecord& record, LZW& lzw) {
  return RemoveSpriteReleasing(record, &lzw);
}

int CDraw::RemoveSprite(const SpriteRecord& record) {
  return RemoveSpriteReleasing(record, nullptr);
}

int CDraw::RemoveSpriteReleasing(const SpriteRecord& record, LZW* lzw) {
  // Without a picture there is no area to repaint, so the sprite stays in the list.
  if (!record.picture)
    return -1;
  const CPicture& p = *record.picture;
  if (keepErasedRect == 1)
    SetClipRect(p.rect.AsRect());
  else
    SetClipFromPicture(p);
  // The record may be one of the entries the walk erases: keep what it is matched by.
  const int number = record.pictureNumber;
  const int owner = record.owner;
  // Only a release marker of -1 releases the owner's set; it is read from the record passed in,
  // not from the entries that match.
  const bool releases = record.releaseMarker == -1;
  return EraseAndRedrawClip(
      [&](const SpriteRecord& r) { return r.pictureNumber == number && r.owner == owner; },
      [&](const SpriteRecord& r) {
        if (releases && r.owner >= 0)
          ReleaseAnimationSet(r.owner, lzw);
      });
}

void CDraw::EraseSprite(int pictureNumber, int owner) {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.pictureNumber == pictureNumber && it->second.owner == owner) {
      // Nothing is redrawn. The loop has to end here because the iterator is no longer valid.
      EraseEntry(it);
      return;
    }
  }
}

void CDraw::ClearDisplayList(LZW& lzw) {
  ClearDisplayListReleasing(&lzw);
}

void CDraw::ClearDisplayList() {
  ClearDisplayListReleasing(nullptr);
}

void CDraw::ClearDisplayListReleasing(LZW* lzw) {
  const WalkScope scope(walkDepth_, erasedDuringWalks_);
  for (const WalkEntry& entry : SnapshotWalk()) {
    if (Erased(entry))
      continue;
    const SpriteRecord& r = entry.it->second;
    // Only a shown sprite releases its owner's set. That can erase this entry, hence the second
    // test before EraseEntry.
    if (r.owner >= 0 && r.shown == 1) {
      ReleaseAnimationSet(r.owner, lzw);
      if (Erased(entry))
        continue;
    }
    EraseEntry(entry.it);
  }
}

int CDraw::IsLayerHidden(int layer) {
  SelectGrayscale(layer);
  return LayerFiltered(layer) ? 1 : 0;
}

bool CDraw::LayerFiltered(int layer) const {
  return hiddenLayerFilter != 0 &&
         std::find(hiddenLayers.begin(), hiddenLayers.end(), layer) != hiddenLayers.end();
}

void CDraw::SelectGrayscale(int layer) {
  // With a limit of 3, layers up to 3 are gray and layer 4 is not; -1 turns grayscale off.
  grayscaleActive = grayscaleLimit != -1 && layer <= grayscaleLimit ? 1 : 0;
}

// Covers every layer, without redrawing or releasing sets. It bypasses EraseEntry, so it must not
// run during a walk, whose snapshot would not learn of the erased entries.
void CDraw::EraseSpritesOf(std::span<const std::int32_t> owners) {
  std::erase_if(displayList, [&](const auto& entry) {
    return std::find(owners.begin(), owners.end(), entry.second.owner) != owners.end();
  });
}

}  // namespace quill
