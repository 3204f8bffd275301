/*
 * Decodes stored picture frames and steps through them in a loop. ReadFrames only appends, so
 * Rewind must follow it to take up the first frame's picture and duration before Advance counts
 * time against them. MsToNextFrame tells how long the current frame has left.
 */
#include "animation/c_animation.h"

#include <algorithm>
#include <cstdint>

namespace quill {

void CAnimation::ReadFrames(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes)
    return;
  const std::size_t room = (bytes.size() - kHeaderBytes) / kFrameBytes;
  const std::size_t count = bytes[0] < room ? bytes[0] : room;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t* f = bytes.data() + kHeaderBytes + kFrameBytes * k;
    // High digit 2 and low digit 10 give 2 * 254 + 10 = 518.
    frames.emplace_back(DecodeDigits(f[3], f[4]), DecodeDigits(f[0], f[1]));
  }
}

std::int32_t CAnimation::Rewind() {
  frameIndex = 0;
  frameDuration = frames.empty() ? 0 : frames[0].duration;
  currentPicture = frames.empty() ? -1 : frames[0].picture;
  previousPicture = -1;
  elapsed = 0;
  changedFlag = 0;
  shownFlag = 0;
  frameCount = static_cast<std::int32_t>(frames.size());
  return frameCount;
}

std::int32_t CAnimation::Advance(std::int32_t ms) {
  // Added as unsigned, so an overflow wraps instead of being undefined.
  elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed) +
                                      static_cast<std::uint32_t>(ms));
  changedFlag = 0;
  if (frameDuration > elapsed || frames.empty())
    return 0;
  ++frameIndex;
  changedFlag = 1;
  // Time past the frame's end is dropped: 90 plus 30 against a duration of 100 leaves 0, not 20.
  elapsed = 0;
  if (frameIndex >= static_cast<std::int32_t>(frames.size()))
    frameIndex = 0;
  previousPicture = currentPicture;
  const AnimationFrame& f = frames[static_cast<std::size_t>(frameIndex)];
  currentPicture = f.picture;
  frameDuration = f.duration;
  return 1;
}

std::int32_t CAnimation::MsToNextFrame() const {
  if (frames.empty())
    return -1;
  const std::int64_t left = std::int64_t{frameDuration} - elapsed;
  return left < 1 ? 1 : static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX));
}

}  // namespace quill
