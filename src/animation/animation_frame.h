// One frame of a picture sequence: a picture shown for a duration.
#pragma once

#include <cstdint>

namespace quill {

class AnimationFrame {
 public:
  AnimationFrame() = default;
  AnimationFrame(std::int32_t durationMs, std::int32_t pictureNumber)
      : duration(durationMs), picture(pictureNumber) {}
  AnimationFrame(const AnimationFrame&) = default;
  AnimationFrame& operator=(const AnimationFrame&) = default;
  virtual ~AnimationFrame() = default;

  virtual AnimationFrame Set(std::int32_t durationMs, std::int32_t pictureNumber) {
    duration = durationMs;
    picture = pictureNumber;
    return *this;
  }

  std::int32_t duration = 0;
  std::int32_t picture = -1;
};

}  // namespace quill
