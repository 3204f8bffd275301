// The display list: sprites placed, found, staged and removed on layers.
#include <algorithm>

#include "graphics/c_draw.h"

namespace quill {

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

SpriteRecord CDraw::AddSprite(PicturePtr picture, int pictureNumber, int x, int y, int layer,
                              int owner, int shown, int stage, int releaseMarker) {
  const SpriteRecord record(owner, pictureNumber, x, y, std::move(picture), layer, shown,
                            releaseMarker, stage);
  if (stage == kStageAppear || stage == kStageDisappear)
    displayChanged = 1;
  if (owner >= 0) {
    // A set keeps one sprite: the one on the requested layer is updated where it stands, those
    // on other layers go.
    for (auto it = WalkBegin(); it != WalkEnd();) {
      if (it->second.owner != owner) {
        ++it;
        continue;
      }
      if (it->first != layer) {
        it = displayList.erase(it);
        continue;
      }
      it->second.Assign(record);
      return it->second;
    }
  }
  return displayList.emplace(layer, record)->second;
}

SpriteRecord CDraw::AddSpriteDeferred(int pictureNumber, int x, int y, int layer, int owner,
                                      int shown, int stage, int releaseMarker) {
  return AddSprite(nullptr, pictureNumber, x, y, layer, owner, shown, stage, releaseMarker);
}

void CDraw::SettleDeferredSprites(const PictureLoader& load) {
  for (auto it = WalkBegin(); it != WalkEnd();) {
    SpriteRecord& r = it->second;
    if (r.stage == kStageDisappear) {
      it = displayList.erase(it);
      continue;
    }
    if (!r.picture)
      r.picture = load(r.pictureNumber, r.x, r.y);
    ++it;
  }
}

SpriteRecord CDraw::FindSprite(int pictureNumber, int owner) const {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.pictureNumber == pictureNumber && it->second.owner == owner)
      return it->second;
  }
  return SpriteRecord{};
}

DisplayList::iterator CDraw::FindOwnerSpriteOnLayer(int set, int layer) {
  auto [first, last] = displayList.equal_range(layer);
  if (layer < 0 || layer >= layerCount)
    return last;
  for (auto it = first; it != last; ++it) {
    if (it->second.owner == set)
      return std::next(it);
  }
  return last;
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

int CDraw::EraseAndRedrawClip(const std::function<bool(const SpriteRecord&)>& matches) {
  FillRect(clipRect, backgroundColour);
  int removedLayer = -1;
  for (auto it = WalkBegin(); it != WalkEnd();) {
    const int layer = it->first;
    if (IsLayerHidden(layer) != 0) {
      ++it;
      continue;
    }
    SpriteRecord& r = it->second;
    if (matches(r)) {
      removedLayer = layer;
      it = displayList.erase(it);
      continue;
    }
    if (r.picture && r.shown == 1) {
      r.PlacePicture();
      DrawPictureClipped(*r.picture);
    }
    ++it;
  }
  FinishLayerWalk();
  partialRedraw = 0;
  return removedLayer;
}

int CDraw::RemovePictureAt(const CPicture& picture) {
  const int number = picture.number;
  const int px = picture.x;
  const int py = picture.y;
  SetClipFromPicture(picture);
  return EraseAndRedrawClip(
      [&](const SpriteRecord& r) { return r.pictureNumber == number && r.x == px && r.y == py; });
}

int CDraw::RemoveSprite(const SpriteRecord& record) {
  if (!record.picture)
    return -1;
  const CPicture& p = *record.picture;
  if (keepErasedRect == 1)
    SetClipRect(p.rect.AsRect());
  else
    SetClipFromPicture(p);
  return EraseAndRedrawClip([&](const SpriteRecord& r) {
    return r.pictureNumber == record.pictureNumber && r.owner == record.owner;
  });
}

void CDraw::EraseSprite(int pictureNumber, int owner) {
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.pictureNumber == pictureNumber && it->second.owner == owner) {
      displayList.erase(it);
      return;
    }
  }
}

void CDraw::ClearDisplayList() {
  displayList.erase(WalkBegin(), WalkEnd());
}

int CDraw::IsLayerHidden(int layer) {
  SelectGrayscale(layer);
  if (hiddenLayerFilter == 0)
    return 0;
  return std::find(hiddenLayers.begin(), hiddenLayers.end(), layer) != hiddenLayers.end() ? 1 : 0;
}

void CDraw::SelectGrayscale(int layer) {
  grayscaleActive = grayscaleLimit != -1 && layer <= grayscaleLimit ? 1 : 0;
}

}  // namespace quill
