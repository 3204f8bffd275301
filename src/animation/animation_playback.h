// The frame-program state of an animation set whose state is a clip: the clip's sequences as
// rows, each with its current frame, time, picture and position.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "animation/animation_data_frame.h"

namespace quill {

struct AnimationPlayback {
  using Rows = std::vector<std::vector<AnimationDataFrame>>;
  using Position = std::pair<std::int32_t, std::int32_t>;

  void Reset() { *this = AnimationPlayback{}; }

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
