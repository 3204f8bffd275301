// The renderer's save blob: the scene, not the pixels. The sprites of the shown layers, the
// picture-sequence animations on the layers, the state of every shown animation set and the
// background colour; the caller loads the pictures and redraws.
#include <algorithm>
#include <cstring>

#include "archive/lzw.h"
#include "base/strict_reader.h"
#include "graphics/c_draw.h"

namespace quill {

namespace {

// A count of sets, then each set's index and the blob of its own state. A known set's rows are
// drawn at their places and its pictures counted by its uses: false for a state that does not
// fit.
bool ReadSavedSets(StrictReader& in, const std::vector<std::unique_ptr<AnimationSet>>& known,
                   std::vector<SavedRendererScene::Set>& sets) {
  std::int32_t k = 0;
  in.Count(k, 2 * 4);
  for (std::int32_t i = 0; i < k && !in.Failed(); ++i) {
    std::int32_t index = 0;
    std::span<const std::uint8_t> bytes;
    in.Int(index);
    in.Blob(bytes);
    const bool isKnown = index >= 0 && static_cast<std::size_t>(index) < known.size();
    if (!in.Failed() && isKnown && !known[static_cast<std::size_t>(index)]->SavedStateFits(bytes))
      return false;
    sets.push_back({index, {bytes.begin(), bytes.end()}});
  }
  return true;
}

}  // namespace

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
  // save, or a game showing none) shows none. The stage extension comes after them, so the
  // displays are written, with a count of 0 when there are none, whenever it does.
  std::vector<std::pair<std::int32_t, std::int32_t>> stages;
  std::int32_t index = 0;
  for (auto it = begin; it != end; ++it) {
    if (it->second.owner == kFrameSpriteOwner)
      continue;
    if (it->second.stage != kStageSettled)
      stages.emplace_back(index, it->second.stage);
    ++index;
  }
  if (!numberDisplays.All().empty() || !stages.empty()) {
    numberDisplays.Save();
    Append(numberDisplays.Buffer().data(), static_cast<std::size_t>(numberDisplays.BytesWritten()));
  }
  if (stages.empty())
    return;
  AppendInt32(static_cast<std::int32_t>(stages.size()));
  std::vector<AnimationSet*> stagedSets;
  for (const auto& [at, stage] : stages) {
    AppendInt32(at);
    AppendInt32(stage);
  }
  for (auto it = begin; it != end; ++it) {
    AnimationSet* set = it->second.stage == kStageSettled ? nullptr : OwnerSet(it->second.owner);
    if (set != nullptr && set->shownFlag != 1 &&
        std::find(stagedSets.begin(), stagedSets.end(), set) == stagedSets.end())
      stagedSets.push_back(set);
  }
  AppendInt32(static_cast<std::int32_t>(stagedSets.size()));
  for (AnimationSet* set : stagedSets) {
    set->Save();
    AppendInt32(set->number);
    AppendInt32(set->saveBuffer.size());
    Append(set->saveBuffer.data(), static_cast<std::size_t>(set->saveBuffer.size()));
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
  if (!ReadSavedSets(in, animations_.sets, scene.sets))
    return std::nullopt;
  std::int32_t colour = 0;
  in.Int(colour);
  scene.backgroundColour = static_cast<COLORREF>(colour);
  if (in.Failed())
    return std::nullopt;
  std::span<const std::uint8_t> rest;
  in.Bytes(rest, static_cast<std::int64_t>(in.Remaining()));
  if (rest.empty())
    return scene;
  // The number displays: a count and five values each. An older save ends with them, or with
  // a list that does not come out whole, which the displays read as far as it goes.
  StrictReader count(rest);
  std::int32_t shown = 0;
  count.Int(shown);
  const std::int64_t displayBytes = 4 + 5 * 4 * static_cast<std::int64_t>(shown);
  if (count.Failed() || shown < 0 || displayBytes > static_cast<std::int64_t>(rest.size())) {
    scene.numberDisplays.assign(rest.begin(), rest.end());
    return NumberDisplayList::SavedPlacesFit(scene.numberDisplays) ? std::optional(scene)
                                                                   : std::nullopt;
  }
  const auto displays = rest.first(static_cast<std::size_t>(displayBytes));
  scene.numberDisplays.assign(displays.begin(), displays.end());
  if (!NumberDisplayList::SavedPlacesFit(scene.numberDisplays))
    return std::nullopt;
  if (rest.size() == displays.size())
    return scene;
  StrictReader stages(rest.subspan(displays.size()));
  std::int32_t staged = 0;
  stages.Count(staged, 2 * 4);
  for (std::int32_t i = 0; i < staged && !stages.Failed(); ++i) {
    std::int32_t at = 0;
    std::int32_t stage = kStageSettled;
    stages.Int(at);
    stages.Int(stage);
    if (at < 0 || static_cast<std::size_t>(at) >= scene.sprites.size() ||
        (stage != kStageAppear && stage != kStageDisappear))
      return std::nullopt;
    scene.stages.emplace_back(at, stage);
  }
  if (!ReadSavedSets(stages, animations_.sets, scene.stagedSets) || stages.Failed() ||
      stages.Remaining() != 0)
    return std::nullopt;
  return scene;
}

void CDraw::ApplySavedScene(const SavedScene& scene) {
  displayList.clear();
  std::vector<SpriteRecord*> placed;
  for (const auto& [layer, record] : scene.sprites)
    placed.push_back(&displayList.emplace(layer, record)->second);
  // What waited for the next transition waits again: it changes the display as its staging did.
  displayChanged = scene.stages.empty() ? 0 : 1;
  for (const auto& [at, stage] : scene.stages)
    placed[static_cast<std::size_t>(at)]->stage = stage;
  animationLayerMap.clear();
  for (const auto& [layer, animation] : scene.animations)
    animationLayerMap.emplace(layer, animation);
  for (const std::vector<SavedScene::Set>* sets : {&scene.sets, &scene.stagedSets}) {
    for (const auto& [index, bytes] : *sets) {
      if (index < 0 || static_cast<std::size_t>(index) >= animations_.sets.size())
        continue;
      AnimationSet& set = *animations_.sets[static_cast<std::size_t>(index)];
      // The set's own blob holds its shown flag: 0 for one staged to come on.
      set.shownFlag = 1;
      set.saveBuffer.Clear();
      set.saveBuffer.Append(bytes.data(), bytes.size());
      set.Load();
    }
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
