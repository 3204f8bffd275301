// An action sequence ('m' entry): one frame of items (set, state, position, blend) per 10-ms
// step of its duration, and the end actions that leave sets on screen or take them off.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/byte_buffer.h"

namespace quill {

struct TimelineFrame {
  std::vector<std::int32_t> setNumbers;
  std::vector<std::int32_t> states;
  std::vector<std::pair<std::int32_t, std::int32_t>> positions;
  std::vector<std::int32_t> blendLevels;  // 0 to 255
  std::vector<std::int32_t> blendModes;
  std::vector<std::int32_t> animateFlags;
  std::int32_t reservedValue = 0;
};

struct TimelineEndAction {
  std::int32_t setNumber = 0;
  std::int32_t state = 0;
  std::int32_t placement = 0;
  std::int32_t action = 0;  // 0 or 2: leave the set on screen; 1: take it off
  std::int32_t animateFlag = 0;
};

class AnimationTimeline {
 public:
  static constexpr std::int32_t kStepMs = 10;
  // Bytes of a stored frame without items, of an item and of an end action.
  static constexpr std::size_t kFrameBytes = 8;
  static constexpr std::size_t kItemBytes = 28;
  static constexpr std::size_t kEndActionBytes = 20;

  AnimationTimeline();
  ~AnimationTimeline();
  AnimationTimeline(const AnimationTimeline&) = delete;
  AnimationTimeline& operator=(const AnimationTimeline&) = delete;

  void Clear();
  // Clears, then parses entryBuffer; counts are held to what the bytes hold.
  void Read();
  // Moves the elapsed time on by ms; the frame of the step reached when it is a new one, none
  // when the step is the last one handed out, the sequence has finished (finishedFlag set) or
  // the entry holds no frame for the step.
  const TimelineFrame* Advance(std::int32_t ms);

  std::int32_t duration = 0;
  std::int32_t elapsed = 0;
  std::int32_t currentStep = 0;
  std::int32_t lastStep = 0;
  std::int32_t stepCount = 0;
  std::vector<std::unique_ptr<TimelineFrame>> frames;
  std::vector<TimelineEndAction> endActions;
  ByteBuffer entryBuffer{ByteBuffer::kStepCData};
  std::int32_t finishedFlag = 0;
};

}  // namespace quill
