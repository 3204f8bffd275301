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
#include "base/byte_buffer.h"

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

  // Off screen: no state or placement, no changes pending, no effect. The shown flag and the
  // transition code stay.
  void ResetState();
  // Selects absolute state n (1 to P - 1 a picture, P to P + C - 1 a clip; below 1 is 1) and
  // returns the picture to show. A number past the last state changes nothing and gives -1.
  std::int32_t SelectState(std::int32_t n);
  // Makes key the current placement and returns its position ((0, 0) for a key not defined).
  std::pair<std::int32_t, std::int32_t> SetPlacement(std::int32_t key);
  // The picture the current state shows for event e (-1, 0 or 1); -1 when there is none.
  std::int32_t GetEventPicture(std::int32_t e) const;

  // Prepares the playback rows for the current clip at the current placement: repeats
  // unrolled, shown frames moved by the placement's position.
  void StartPlayback(MTRandom& random);
  // The same for an action sequence: shown frames stand at the placement's position, and the
  // previous event-1 picture is the clip's.
  void StartTimelinePlayback(MTRandom& random);

  // A glide from one placement to another over ms milliseconds in the given state; the target
  // becomes the current placement. A duration of 0 or less ends on the first step.
  void StartMove(std::int32_t state, std::int32_t fromKey, std::int32_t toKey, std::int32_t ms);
  // Advances the glide by ms; 1 when it has ended (at the target exactly).
  std::int32_t StepMove(std::int32_t ms);
  // No effect: code -1, the motion's values 0.
  void ClearEffect();
  // The position and layer of the current placement ((0, 0) and layer 0 for a key without).
  std::pair<std::int32_t, std::int32_t> PlacementPosition(std::int32_t key) const;
  std::int32_t PlacementLayer(std::int32_t key) const;

  // The clip of the current state, or none when the state is not a clip the set has.
  const AnimationData* CurrentClip() const;

  // The selection, the playback rows' progress and the picture uses into the save buffer.
  void Save();
  // Reads what Save wrote from the save buffer; a field that does not fit keeps its value, and
  // a state the set does not have leaves the set off screen.
  void Load();
  // What Load would take from bytes stands within the bounds of base/saved_limits.h: the rows'
  // places and the pictures' use counts.
  bool SavedStateFits(std::span<const std::uint8_t> bytes) const;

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
  // The glide of a move.
  std::int32_t moveStartX = 0;
  std::int32_t moveStartY = 0;
  std::int32_t moveTargetX = 0;
  std::int32_t moveTargetY = 0;
  float moveSpeedX = 0.0F;
  float moveX = 0.0F;
  float moveSpeedY = 0.0F;
  float moveY = 0.0F;
  std::int32_t moveDuration = 0;
  std::int32_t movePicture = -1;
  std::int32_t movingFlag = 0;
  // 2: the move runs to its end; 1: the player's input may finish it.
  std::int32_t moveMode = -1;
  std::int32_t moveElapsed = 0;
  ByteBuffer saveBuffer{ByteBuffer::kStepSprite};
  std::int32_t mapFlag = 0;
  // The clips of the clip states, in clip-number order; not owned.
  std::vector<const AnimationData*> clips;
  std::int32_t effectCode = -1;
  std::int32_t effectAmplitude = 0;
  std::int32_t effectInterval = 0;
  std::int32_t effectPhase = 0;
  std::int32_t effectElapsed = 0;

 private:
  std::int32_t PictureCount() const { return static_cast<std::int32_t>(pictures.size()); }
  std::int32_t ClipCount() const { return static_cast<std::int32_t>(clips.size()); }
  void PrepareRows(MTRandom& random, bool forTimeline);
};

}  // namespace quill
