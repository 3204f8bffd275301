// An animation clip ('p' entry): parallel sequences of frame commands with the clip's cover and
// event pictures. Clips are read once at start-up and never changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "animation/animation_data_frame.h"

namespace quill {

class AnimationData {
 public:
  // Bytes of one stored frame: seven 32-bit fields.
  static constexpr std::size_t kFrameBytes = 28;

  AnimationData() = default;
  AnimationData(const AnimationData&) = default;
  virtual ~AnimationData() = default;
  virtual AnimationData& operator=(const AnimationData& other) = default;

  // Appends the sequences of an entry. Fields that do not fit keep their values; sequence and
  // frame counts are held to what the bytes hold.
  void Read(std::span<const std::uint8_t> bytes);

  std::int32_t reservedValue = -1;
  std::int32_t coverPicture = -1;
  std::vector<std::vector<AnimationDataFrame>> sequences;
  std::int32_t event0Picture = -1;
  std::int32_t event1Picture = -1;
  std::int32_t sequenceCount = 0;
};

}  // namespace quill
