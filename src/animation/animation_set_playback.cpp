// Turning the current clip's sequences into the playback's rows.
#include <cstdint>

#include "animation/animation_set.h"

namespace quill {

namespace {

// Repeats unroll a sequence; a row is not let grow past this many frames, whatever its counts.
constexpr std::size_t kMaxRowFrames = 1u << 16;

}  // namespace

void AnimationSet::StartPlayback(MTRandom& random) {
  PrepareRows(random, false);
}

void AnimationSet::StartTimelinePlayback(MTRandom& random) {
  PrepareRows(random, true);
}

// Flattens each sequence of the current clip into a row that StepFrameProgram can walk forwards,
// then resets the per-row state. Without a clip there are no rows and the event and cover pictures
// become -1.
void AnimationSet::PrepareRows(MTRandom& random, bool forTimeline) {
  AnimationPlayback& pb = playback;
  const auto at = placementPositions.find(placement);
  const AnimationPlayback::Position position =
      at != placementPositions.end() ? at->second : AnimationPlayback::Position{0, 0};
  pb.rows.clear();
  pb.pictures.clear();
  pb.rowFrameIndexes.clear();
  pb.rowElapsedTimes.clear();
  pb.rowPictures.clear();
  pb.rowRestartFlags.clear();
  pb.rowPositions.clear();

  const AnimationData* clip = CurrentClip();
  const auto place = [&](AnimationDataFrame& f) {
    // With the placement at x 100, a frame at x 10 stands at 110, or at 100 for a timeline, where
    // StepFrameProgramRow supplies the frame's own 10.
    f.x = forTimeline ? position.first : f.x + position.first;
    f.y = forTimeline ? position.second : f.y + position.second;
  };
  if (clip != nullptr) {
    for (const auto& sequence : clip->sequences) {
      // Repeats count down in this copy, so the shared clip keeps its counts for the next start.
      std::vector<AnimationDataFrame> work = sequence;
      auto& row = pb.rows.emplace_back();
      const auto length = static_cast<std::int64_t>(sequence.size());
      for (std::int64_t g = 0; g < length && row.size() < kMaxRowFrames; ++g) {
        AnimationDataFrame f = work[static_cast<std::size_t>(g)];
        switch (f.type) {
          case kFrameShow:
            place(f);
            if (f.duration == kHoldDuration)
              f.type = kFrameHold;
            break;
          case kFrameRepeat:
            // A count below 0 would never run out, and a repeat may only go back to a frame
            // of the sequence.
            if (f.duration > 0 && g + f.picture + 1 >= 0) {
              --f.duration;
              --work[static_cast<std::size_t>(g)].duration;
              // The loop's ++g follows, so the target is g + picture + 1. A repeat at index 2 with
              // picture -3 and duration 2 goes back to 0 twice: three passes, nine row frames with
              // the repeats themselves.
              g += f.picture;
            }
            break;
          case kFrameRandomBlank:
            // For this command x and y are the minimum and range of the draw, so the placement is
            // not added to them.
            f.duration = DrawRandomDuration(random, f.x, f.y);
            break;
          case kFrameRandomShow:
            place(f);
            break;
          default:
            break;
        }
        row.push_back(f);
      }
    }
  }
  // The per-row lists must match rows in length, or StepRow gives a blank frame. The restart flag
  // of 1 makes the first step take its picture and position from the frame.
  for (std::size_t r = 0; r < pb.rows.size(); ++r) {
    pb.rowFrameIndexes.push_back(0);
    pb.rowElapsedTimes.push_back(0);
    pb.rowPictures.push_back(-1);
    pb.rowRestartFlags.push_back(1);
    pb.rowPositions.push_back(position);
  }
  pb.rowCount = static_cast<std::int32_t>(pb.rows.size());
  // Has to come before event1Picture is overwritten below.
  if (forTimeline)
    pb.previousEvent1Picture = pb.event1Picture;
  pb.event0Picture = clip != nullptr ? clip->event0Picture : -1;
  pb.event1Picture = clip != nullptr ? clip->event1Picture : -1;
  pb.coverPicture = clip != nullptr ? clip->coverPicture : -1;
  pb.CollectPictures();
}

}  // namespace quill
