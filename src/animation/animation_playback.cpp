// The frame programs of a playing clip: each row steps through its frame commands by the
// elapsed milliseconds and says which frame to show.
#include "animation/animation_playback.h"

#include <algorithm>
#include <limits>

#include "animation/animation_set.h"
#include "script/mt_random.h"

namespace quill {

std::int32_t DrawRandomDuration(MTRandom& random, std::int32_t minimum, std::int32_t range) {
  // A range of 0 or less has no values to draw from.
  std::int32_t v = 0;
  if (range > 0)
    v = static_cast<std::int32_t>(random.NextBounded(static_cast<std::uint32_t>(range)) %
                                  static_cast<std::uint32_t>(range));
  return v < minimum ? v + minimum : v;
}

bool FrameShowsPicture(const AnimationDataFrame& f) {
  // The picture field of the other commands is a count or an offset, never a picture.
  if (f.type != kFrameShow && f.type != kFrameRandomShow && f.type != kFrameHold)
    return false;
  return f.picture != -1 && f.picture != kNoFramePicture;
}

void AnimationPlayback::Reset() {
  // What the rows showed is kept for the stop of a later state change.
  savedRowFrameIndexes = rowFrameIndexes;
  savedRowPositions = rowPositions;
  previousRows = std::move(rows);
  rows.clear();
  pictures.clear();
  rowFrameIndexes.clear();
  rowElapsedTimes.clear();
  rowPictures.clear();
  rowRestartFlags.clear();
  rowPositions.clear();
  previousEvent1Picture = event1Picture;
}

void AnimationPlayback::CollectPictures() {
  pictures.clear();
  for (const auto& row : rows) {
    for (const AnimationDataFrame& f : row) {
      // The picture field of repeats and jumps is a count or an offset: no picture of the clip.
      if (FrameShowsPicture(f) && f.picture > 0 &&
          std::find(pictures.begin(), pictures.end(), f.picture) == pictures.end())
        pictures.push_back(f.picture);
    }
  }
}

namespace {

std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The step of one row. frameIndex receives the index of the frame returned.
AnimationDataFrame StepRow(AnimationPlayback& pb, std::int32_t ms, MTRandom& random,
                           std::size_t row, std::size_t& frameIndex) {
  frameIndex = 0;
  if (row >= pb.rows.size() || row >= pb.rowFrameIndexes.size() ||
      row >= pb.rowElapsedTimes.size() || row >= pb.rowPictures.size() ||
      row >= pb.rowRestartFlags.size() || row >= pb.rowPositions.size() || pb.rows[row].empty())
    return AnimationDataFrame{};
  std::vector<AnimationDataFrame>& frames = pb.rows[row];
  const auto n = static_cast<std::int64_t>(frames.size());
  std::int32_t& restart = pb.rowRestartFlags[row];

  std::int64_t i = pb.rowFrameIndexes[row];
  if (i < 0 || i >= n)
    i = 0;
  std::int32_t e = pb.rowElapsedTimes[row];
  std::int32_t p = pb.rowPictures[row];
  AnimationDataFrame f = frames[static_cast<std::size_t>(i)];
  std::size_t fi = static_cast<std::size_t>(i);
  if (restart == 1) {
    p = f.picture;
    pb.rowPositions[row] = {f.x, f.y};
  }
  restart = 0;
  e = AddSaturated(e, ms);

  const auto store = [&](std::int64_t index, std::int32_t elapsed) {
    pb.rowFrameIndexes[row] = static_cast<std::int32_t>(index);
    pb.rowElapsedTimes[row] = elapsed;
    pb.rowPictures[row] = p;
  };
  bool wrapped = false;
  // Control frames that jump in a cycle would never reach a timed frame or the row's end; past
  // this many frames in one step the row is taken as having reached its end twice.
  const std::int64_t limit = 4 * n + 8;
  for (std::int64_t visited = 0;; ++visited) {
    switch (f.type) {
      case kFrameShow:
        if (f.duration > e) {
          store(i, e);
          restart = 1;
          frameIndex = fi;
          return f;
        }
        restart = 1;
        ++i;
        e = -1;
        break;
      case kFrameRandomBlank:
        if (f.drawnFlag == 0) {
          f.duration = DrawRandomDuration(random, f.x, f.y);
          f.drawnFlag = 1;
          frames[fi] = f;
        }
        if (f.duration > e) {
          store(i, e);
          frameIndex = fi;
          return AnimationDataFrame{};
        }
        f.drawnFlag = 0;
        frames[fi] = f;
        ++i;
        p = -1;
        e = -1;
        break;
      case kFrameBlank:
        if (f.duration > e) {
          store(i, e);
          frameIndex = fi;
          return AnimationDataFrame{};
        }
        ++i;
        p = -1;
        e = -1;
        break;
      case kFrameRandomShow:
        if (f.drawnFlag == 0) {
          f.duration = DrawRandomDuration(random, f.randomMinimum, f.randomRange);
          f.drawnFlag = 1;
          frames[fi] = f;
          restart = 1;
        }
        if (f.duration > e) {
          store(i, e);
          frameIndex = fi;
          return f;
        }
        f.drawnFlag = 0;
        frames[fi] = f;
        restart = 1;
        ++i;
        e = -1;
        break;
      case kFrameHold:
        restart = 1;
        store(i, -1);
        frameIndex = fi;
        return f;
      case kFrameJump:
        // A jump of 0 would stay on itself for good: it moves on like a no-op.
        i += f.picture != 0 ? f.picture : 1;
        break;
      default:
        // Repeats (unrolled when the rows were prepared), no-ops and commands this system does
        // not define pass on to the next frame.
        ++i;
        break;
    }
    if (i >= 0 && i < n && visited < limit) {
      fi = static_cast<std::size_t>(i);
      f = frames[fi];
      continue;
    }
    // The row's end (or a jump out of the row): start again from its first frame.
    restart = 1;
    i = 0;
    if (wrapped || visited >= limit) {
      store(0, e);
      frameIndex = fi;
      return f;
    }
    wrapped = true;
    fi = 0;
    f = frames[0];
  }
}

}  // namespace

AnimationDataFrame AnimationPlayback::StepFrameProgram(std::int32_t ms, MTRandom& random,
                                                       std::size_t row) {
  std::size_t index = 0;
  return StepRow(*this, ms, random, row, index);
}

AnimationDataFrame AnimationPlayback::StepFrameProgramRow(std::int32_t ms, MTRandom& random,
                                                          std::size_t row,
                                                          const AnimationSet& set) {
  std::size_t index = 0;
  AnimationDataFrame f = StepRow(*this, ms, random, row, index);
  // Rows unrolled by repeats are longer than the clip's sequence: frames past its end are drawn
  // at the item's position.
  f.x = 0;
  f.y = 0;
  if (const AnimationData* clip = set.CurrentClip();
      clip != nullptr && row < clip->sequences.size()) {
    const auto& sequence = clip->sequences[row];
    if (index < sequence.size()) {
      f.x = sequence[index].x;
      f.y = sequence[index].y;
    }
  }
  return f;
}

}  // namespace quill
