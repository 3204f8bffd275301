// One frame command of an animation clip's sequence: what it shows, where and for how long.
#pragma once

#include <cstdint>

namespace quill {

class AnimationDataFrame {
 public:
  AnimationDataFrame() = default;
  AnimationDataFrame(const AnimationDataFrame&) = default;
  virtual ~AnimationDataFrame() = default;
  virtual AnimationDataFrame& operator=(const AnimationDataFrame& other) {
    type = other.type;
    picture = other.picture;
    x = other.x;
    y = other.y;
    duration = other.duration;
    randomMinimum = other.randomMinimum;
    randomRange = other.randomRange;
    drawnFlag = other.drawnFlag;
    return *this;
  }

  std::int32_t type = -1;
  // A picture number; for the repeat and jump commands a count or offset.
  std::int32_t picture = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t duration = -1;
  std::int32_t randomMinimum = -1;
  std::int32_t randomRange = -1;
  // Set by the playback once a random duration has been drawn; never stored.
  std::int32_t drawnFlag = 0;
};

}  // namespace quill
