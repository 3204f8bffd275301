// The frame-program state of an animation set whose state is a clip: the clip's sequences as
// rows, each with its current frame, time, picture and position.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "animation/animation_data_frame.h"

namespace quill {

class AnimationSet;
class MTRandom;

// Frame command types.
inline constexpr std::int32_t kFrameShow = 1;
inline constexpr std::int32_t kFrameRepeat = 2;
inline constexpr std::int32_t kFrameRandomBlank = 3;
inline constexpr std::int32_t kFrameJump = 4;
inline constexpr std::int32_t kFrameNoOp = 5;
inline constexpr std::int32_t kFrameBlank = 6;
inline constexpr std::int32_t kFrameRandomShow = 9;
inline constexpr std::int32_t kFrameHold = 10;
// A picture number that shows nothing, and the duration that turns a shown frame into a hold.
inline constexpr std::int32_t kNoFramePicture = -9999;
inline constexpr std::int32_t kHoldDuration = -9999;

// A duration of at least minimum drawn from a range (a range of 0 or less draws nothing).
std::int32_t DrawRandomDuration(MTRandom& random, std::int32_t minimum, std::int32_t range);
// True for a frame whose picture field names a picture to show.
bool FrameShowsPicture(const AnimationDataFrame& f);

struct AnimationPlayback {
  using Rows = std::vector<std::vector<AnimationDataFrame>>;
  using Position = std::pair<std::int32_t, std::int32_t>;

  // Keeps the rows as previous rows and empties the per-row state; the saved lists, the clip's
  // pictures, the pending change and the row count stay.
  void Reset();
  // The distinct pictures above 0 that the frames of the rows show.
  void CollectPictures();
  // Advances row `row` by ms and gives the frame to show (a default frame shows nothing). Does
  // not allocate.
  AnimationDataFrame StepFrameProgram(std::int32_t ms, MTRandom& random, std::size_t row);
  // The same step for an action sequence: the frame carries the position of the clip's own
  // frame at the same index, relative to the item.
  AnimationDataFrame StepFrameProgramRow(std::int32_t ms, MTRandom& random, std::size_t row,
                                         const AnimationSet& set);

  Rows rows;
  Rows previousRows;
  // Distinct pictures of all rows, in order of first appearance.
  std::vector<std::int32_t> pictures;
  std::vector<std::int32_t> rowFrameIndexes;
  std::vector<std::int32_t> rowElapsedTimes;
  std::vector<std::int32_t> rowPictures;
  std::vector<std::int32_t> rowRestartFlags;
  std::int32_t event0Picture = -1;
  std::int32_t event1Picture = -1;
  std::int32_t pendingChangeFlag = 0;
  std::int32_t previousEvent1Picture = -1;
  std::int32_t pendingPlacement = -1;
  std::int32_t pendingState = -1;
  std::vector<Position> rowPositions;
  std::vector<Position> savedRowPositions;
  std::vector<std::int32_t> savedRowFrameIndexes;
  std::int32_t coverPicture = -1;
  std::int32_t rowCount = 0;
};

}  // namespace quill
