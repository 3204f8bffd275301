// An animation set ('f' entry): an animated sprite with static-picture and clip states and
// placements (position, layer, blend mode), and the run-time state of its selection.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "animation/animation_data.h"
#include "animation/animation_playback.h"
#include "save/byte_buffer.h"

namespace quill {

class AnimationSet {
 public:
  // The number of the sentinel set that follows the real ones.
  static constexpr std::int32_t kSentinelNumber = 9999;
  // Bytes of one stored placement: x, y, layer, blend mode.
  static constexpr std::size_t kPlacementBytes = 16;

  // Every field to its default, lists and maps emptied.
  void Reset();
  // Fills the set from entry n's bytes; lists are held to what the bytes hold.
  void Read(std::int32_t n, std::span<const std::uint8_t> bytes);
  // One more use of a picture (entered with 1 when the set has none yet).
  void AddPictureUse(std::int32_t picture) { ++pictureUseCounts[picture]; }

  std::int32_t number = -1;
  std::vector<std::int32_t> pictures;
  std::map<std::int32_t, std::int32_t> pictureUseCounts;
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> placementPositions;
  std::map<std::int32_t, std::int32_t> placementLayers;
  std::map<std::int32_t, std::int32_t> placementBlendModes;
  std::int32_t state = -1;
  std::int32_t previousState = -1;
  std::int32_t placement = -1;
  std::int32_t previousPlacement = -1;
  std::int32_t transitionCode = -1;
  std::int32_t stateChangedFlag = 0;
  std::int32_t placementChangedFlag = 0;
  std::int32_t shownFlag = 0;
  std::vector<std::int32_t> clipNumbers;
  std::int32_t animatedFlag = 0;
  AnimationPlayback playback;
  std::int32_t previouslyAnimatedFlag = 0;
  std::int32_t transparencyCopy = 0;
  ByteBuffer saveBuffer{ByteBuffer::kStepSprite};
  std::int32_t mapFlag = 0;
  // The clips of the clip states, in clip-number order; not owned.
  std::vector<const AnimationData*> clips;
  std::int32_t effectCode = -1;
  std::int32_t effectAmplitude = 0;
  std::int32_t effectInterval = 0;
  std::int32_t effectPhase = 0;
  std::int32_t effectElapsed = 0;
};

}  // namespace quill
