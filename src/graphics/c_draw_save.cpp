// The renderer's save blob: the scene, not the pixels. The sprites of the shown layers, the
// picture-sequence animations on the layers, the state of every shown animation set and the
// background colour; the caller loads the pictures and redraws.
#include <cstring>

#include "archive/lzw.h"
#include "base/strict_reader.h"
#include "graphics/c_draw.h"

namespace quill {

void CDraw::Save() {
  BeginSave();
  const auto begin = displayList.lower_bound(0);
  const auto end = displayList.lower_bound(layerCount);
  std::int32_t n = 0;
  for (auto it = begin; it != end; ++it)
    n += it->second.owner != kFrameSpriteOwner ? 1 : 0;
  AppendInt32(n);
  for (auto it = begin; it != end; ++it) {
    const SpriteRecord& r = it->second;
    if (r.owner == kFrameSpriteOwner)
      continue;
    for (const std::int32_t v : {it->first, r.pictureNumber, r.x, r.y, r.owner, r.layer, r.shown})
      AppendInt32(v);
  }
  // Animations on layers the renderer does not draw are left out of the count too, so that
  // the pairs that follow stay in step with it.
  std::int32_t m = 0;
  for (const auto& [layer, animation] : animationLayerMap)
    m += layer >= 0 && layer < layerCount ? 1 : 0;
  AppendInt32(m);
  for (const auto& [layer, animation] : animationLayerMap) {
    if (layer >= 0 && layer < layerCount) {
      AppendInt32(layer);
      AppendInt32(animation);
    }
  }
  std::int32_t k = 0;
  for (const auto& set : animations_.sets)
    k += set->shownFlag == 1 ? 1 : 0;
  AppendInt32(k);
  for (const auto& set : animations_.sets) {
    if (set->shownFlag != 1)
      continue;
    set->Save();
    AppendInt32(set->number);
    AppendInt32(set->saveBuffer.size());
    Append(set->saveBuffer.data(), static_cast<std::size_t>(set->saveBuffer.size()));
  }
  AppendInt32(static_cast<std::int32_t>(backgroundColour));
  // The number displays, when there are any, follow the scene: a blob without them (an older
  // save, or a game showing none) shows none.
  if (!numberDisplays.All().empty()) {
    numberDisplays.Save();
    Append(numberDisplays.Buffer().data(), static_cast<std::size_t>(numberDisplays.BytesWritten()));
  }
}

std::optional<CDraw::SavedScene> CDraw::ReadSavedScene(std::span<const std::uint8_t> blob) const {
  StrictReader in(blob);
  SavedScene scene;
  std::int32_t n = 0;
  in.Count(n, 7 * 4);
  for (std::int32_t i = 0; i < n && !in.Failed(); ++i) {
    std::int32_t key = 0;
    SpriteRecord r;
    in.Int(key);
    in.Int(r.pictureNumber);
    in.Place(r.x);
    in.Place(r.y);
    for (std::int32_t* v : {&r.owner, &r.layer, &r.shown})
      in.Int(*v);
    // A sprite on a layer that is not drawn, or owned by a set the renderer has not, comes
    // from another game or from damage.
    const bool ownerKnown =
        r.owner == kNoOwner ||
        (r.owner >= 0 && static_cast<std::size_t>(r.owner) < animations_.sets.size());
    if (key < 0 || key >= layerCount || !ownerKnown)
      return std::nullopt;
    r.releaseMarker = -1;
    r.stage = kStageSettled;
    scene.sprites.emplace_back(key, std::move(r));
  }
  std::int32_t m = 0;
  in.Count(m, 2 * 4);
  for (std::int32_t i = 0; i < m && !in.Failed(); ++i) {
    std::int32_t layer = 0;
    std::int32_t animation = 0;
    in.Int(layer);
    in.Int(animation);
    scene.animations.emplace_back(layer, animation);
  }
  std::int32_t k = 0;
  in.Count(k, 2 * 4);
  for (std::int32_t i = 0; i < k && !in.Failed(); ++i) {
    std::int32_t index = 0;
    std::span<const std::uint8_t> bytes;
    in.Int(index);
    in.Blob(bytes);
    // A set's rows are drawn at their places, its pictures counted by its uses.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < animations_.sets.size();
    if (!in.Failed() && known &&
        !animations_.sets[static_cast<std::size_t>(index)]->SavedStateFits(bytes))
      return std::nullopt;
    scene.sets.push_back({index, {bytes.begin(), bytes.end()}});
  }
  std::int32_t colour = 0;
  in.Int(colour);
  scene.backgroundColour = static_cast<COLORREF>(colour);
  if (in.Failed())
    return std::nullopt;
  std::span<const std::uint8_t> displays;
  if (in.Bytes(displays, static_cast<std::int64_t>(in.Remaining())))
    scene.numberDisplays.assign(displays.begin(), displays.end());
  if (!NumberDisplayList::SavedPlacesFit(scene.numberDisplays))
    return std::nullopt;
  return scene;
}

void CDraw::ApplySavedScene(const SavedScene& scene) {
  displayList.clear();
  for (const auto& [layer, record] : scene.sprites)
    displayList.emplace(layer, record);
  animationLayerMap.clear();
  for (const auto& [layer, animation] : scene.animations)
    animationLayerMap.emplace(layer, animation);
  for (const auto& [index, bytes] : scene.sets) {
    if (index < 0 || static_cast<std::size_t>(index) >= animations_.sets.size())
      continue;
    AnimationSet& set = *animations_.sets[static_cast<std::size_t>(index)];
    set.shownFlag = 1;
    set.saveBuffer.Clear();
    set.saveBuffer.Append(bytes.data(), bytes.size());
    set.Load();
  }
  backgroundColour = scene.backgroundColour;
  // The displays come back without pictures; the engine shows them again from their variables.
  numberDisplays.LoadBlob(scene.numberDisplays.data(), scene.numberDisplays.size());
  for (const PicturePtr& snapshot : {transition_.oldScreen, transition_.newScreen}) {
    if (snapshot && snapshot->colourPlane.capacity() > 0)
      std::memset(snapshot->colourPlane.data(), 0,
                  static_cast<std::size_t>(snapshot->colourPlane.capacity()));
  }
}

void CDraw::Load() {
  const std::int64_t at = ReadCursor();
  const ByteBuffer& b = Buffer();
  if (at < 0 || at > b.size())
    return;
  const auto blob =
      std::span(b.data(), static_cast<std::size_t>(b.size())).subspan(static_cast<std::size_t>(at));
  if (const std::optional<SavedScene> scene = ReadSavedScene(blob))
    ApplySavedScene(*scene);
}

void CDraw::ReattachSpritePictures(LZW& lzw, const std::function<void(AnimationSet&)>& visit) {
  // The walk visits the entries present when it began: starting a set's playback adds frame
  // sprites, which already carry their pictures.
  std::vector<SpriteRecord*> walked;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it)
    walked.push_back(&it->second);
  for (SpriteRecord* r : walked) {
    AnimationSet* s = r->owner >= 0 ? OwnerSet(r->owner) : nullptr;
    if (s != nullptr)
      visit(*s);
    r->picture = lzw.GetCachedPicture(r->pictureNumber);
    if (s != nullptr && r->picture) {
      const auto mode = s->placementBlendModes.find(s->placement);
      r->picture->compositeMode = mode == s->placementBlendModes.end() ? 0 : mode->second;
    }
  }
}

}  // namespace quill
