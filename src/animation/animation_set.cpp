/*
 * Clears an animation set and fills it from its stored bytes: picture numbers, clip numbers, then
 * placements. Read appends to what is there and leaves clips alone, so a set used again needs
 * Reset first.
 */
#include "animation/animation_set.h"

#include "animation/definition_reader.h"

namespace quill {

void AnimationSet::Reset() {
  number = -1;
  pictures.clear();
  pictureUseCounts.clear();
  placementPositions.clear();
  placementLayers.clear();
  placementBlendModes.clear();
  state = previousState = placement = previousPlacement = -1;
  transitionCode = -1;
  stateChangedFlag = placementChangedFlag = shownFlag = 0;
  clipNumbers.clear();
  animatedFlag = 0;
  // A fresh object also drops the saved and previous rows, which the playback's own Reset would
  // keep.
  playback = AnimationPlayback{};
  previouslyAnimatedFlag = 0;
  transparencyCopy = 0;
  saveBuffer.Clear();
  mapFlag = 0;
  clips.clear();
  effectCode = -1;
  effectAmplitude = effectInterval = effectPhase = effectElapsed = 0;
}

void AnimationSet::Read(std::int32_t n, std::span<const std::uint8_t> bytes) {
  number = n;
  DefinitionReader in(bytes);
  const std::int32_t pictureCount = in.Count(4);
  for (std::int32_t i = 0; i < pictureCount; ++i) {
    const std::int32_t p = in.Scratch();
    pictures.push_back(p);
    // A picture listed twice shares one count, and a count already present is not set back to 0.
    pictureUseCounts.try_emplace(p, 0);
  }
  const std::int32_t clipCount = in.Count(4);
  for (std::int32_t i = 0; i < clipCount; ++i)
    clipNumbers.push_back(in.Scratch());
  const std::int32_t placementCount = in.Count(kPlacementBytes);
  // Keys are the stored order, shared by all three maps: 32 bytes hold keys 0 and 1.
  for (std::int32_t key = 0; key < placementCount; ++key) {
    const std::int32_t x = in.Scratch();
    const std::int32_t y = in.Scratch();
    placementPositions[key] = {x, y};
    placementLayers[key] = in.Scratch();
    placementBlendModes[key] = in.Scratch();
  }
}

}  // namespace quill
