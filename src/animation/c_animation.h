// A picture sequence ('c' entry): (picture, duration) frames shown in a loop at one position,
// with its timing state. Cached by the resource manager by number.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "animation/animation_frame.h"

namespace quill {

class CAnimation {
 public:
  // Bytes before the first frame, and per stored frame.
  static constexpr std::size_t kHeaderBytes = 4;
  static constexpr std::size_t kFrameBytes = 6;

  CAnimation() = default;
  CAnimation(const CAnimation&) = default;
  virtual ~CAnimation() = default;
  virtual CAnimation& operator=(const CAnimation& other) = default;

  // A stored value: two digits in base 254, a high digit of 255 standing for 0.
  static std::int32_t DecodeDigits(std::uint8_t high, std::uint8_t low) {
    return (high == 255 ? 0 : high * 254) + low;
  }
  // Appends the frames of an entry; the count byte is held to the frames the bytes hold.
  void ReadFrames(std::span<const std::uint8_t> bytes);
  // Starts over at frame 0; returns the frame count.
  std::int32_t Rewind();
  // Adds elapsed time; 1 when the current frame changed (at most one change per call).
  std::int32_t Advance(std::int32_t ms);
  // Milliseconds of elapsed time until Advance changes the frame (at least 1); -1 without frames.
  std::int32_t MsToNextFrame() const;

  std::vector<AnimationFrame> frames;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t number = -1;
  std::int32_t frameIndex = 0;
  std::int32_t frameDuration = 0;
  std::int32_t elapsed = 0;
  std::int32_t frameCount = 0;
  std::int32_t currentPicture = -1;
  std::int32_t previousPicture = -1;
  std::int32_t changedFlag = 0;
  std::int32_t shownFlag = 0;
};

}  // namespace quill
