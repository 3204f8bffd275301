/*
 * Parses a stored sequence into frames and end actions, then picks frames by elapsed time. Read
 * rebuilds everything from entryBuffer, which must be filled first; Clear leaves that buffer
 * alone. Advance turns the time into a step and lends out a frame the timeline still owns, so the
 * pointer is good only until the next Clear or Read.
 */
#include "animation/animation_timeline.h"

#include <algorithm>
#include <limits>

#include "animation/definition_reader.h"

namespace quill {

AnimationTimeline::AnimationTimeline() = default;

AnimationTimeline::~AnimationTimeline() = default;

void AnimationTimeline::Clear() {
  duration = elapsed = currentStep = lastStep = stepCount = 0;
  frames.clear();
  endActions.clear();
  finishedFlag = 0;
}

void AnimationTimeline::Read() {
  Clear();
  const std::span<const std::uint8_t> bytes(
      entryBuffer.data(), entryBuffer.data() == nullptr ? 0 : std::size_t(entryBuffer.size()));
  DefinitionReader in(bytes);
  duration = in.Scratch();
  // A part step is dropped: a duration of 95 gives 9 steps.
  stepCount = duration / kStepMs;
  const std::int32_t frameCount = in.Count(kFrameBytes);
  for (std::int32_t f = 0; f < frameCount; ++f) {
    auto frame = std::make_unique<TimelineFrame>();
    frame->reservedValue = in.Scratch();
    const std::int32_t items = in.Count(kItemBytes);
    for (std::int32_t i = 0; i < items; ++i) {
      frame->setNumbers.push_back(in.Scratch());
      frame->states.push_back(in.Scratch());
      frame->blendLevels.push_back(std::min(in.Scratch(), 255));
      // x is read in its own statement because C++ does not fix the order in which two calls in
      // one argument list run.
      const std::int32_t x = in.Scratch();
      frame->positions.emplace_back(x, in.Scratch());
      frame->blendModes.push_back(in.Scratch());
      frame->animateFlags.push_back(in.Scratch());
    }
    frames.push_back(std::move(frame));
  }
  const std::int32_t actions = in.Count(kEndActionBytes);
  for (std::int32_t a = 0; a < actions; ++a) {
    TimelineEndAction& e = endActions.emplace_back();
    e.setNumber = in.Scratch();
    e.state = in.Scratch();
    e.placement = in.Scratch();
    e.action = in.Scratch();
    e.animateFlag = in.Scratch();
  }
}

const TimelineFrame* AnimationTimeline::Advance(std::int32_t ms) {
  // Summed in 64 bits so that a large ms is held at the 32-bit limit instead of overflowing.
  const std::int64_t sum = std::int64_t{elapsed} + ms;
  elapsed = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  const std::int32_t step = elapsed / kStepMs;
  currentStep = step;
  if (step == lastStep)
    return nullptr;
  if (step >= stepCount) {
    finishedFlag = 1;
    return nullptr;
  }
  // Steps jumped over are not made up: 35 ms from the start goes straight to frame 3, without
  // frames 1 and 2.
  lastStep = step;
  // An entry with fewer frames than steps shows nothing new on the steps it lacks.
  if (step < 0 || static_cast<std::size_t>(step) >= frames.size())
    return nullptr;
  return frames[static_cast<std::size_t>(step)].get();
}

}  // namespace quill
