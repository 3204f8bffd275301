// An animation set's save blob: little-endian 32-bit values in the buffer of the set, read back
// only as far as the buffer holds them.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "animation/animation_set.h"
#include "base/le_bytes.h"
#include "base/saved_limits.h"

namespace quill {

namespace {

class BlobWriter {
 public:
  explicit BlobWriter(ByteBuffer& buffer) : buffer_(buffer) {}
  void Put(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16),
                               static_cast<std::uint8_t>(u >> 24)};
    buffer_.Append(b, 4);
  }
  void PutList(const std::vector<std::int32_t>& values) {
    Put(static_cast<std::int32_t>(values.size()));
    for (const std::int32_t v : values)
      Put(v);
  }
  void PutPairs(const std::vector<AnimationPlayback::Position>& values) {
    Put(static_cast<std::int32_t>(values.size()));
    for (const auto& [x, y] : values) {
      Put(x);
      Put(y);
    }
  }

 private:
  ByteBuffer& buffer_;
};

class BlobReader {
 public:
  explicit BlobReader(const ByteBuffer& buffer)
      : reader_({buffer.data(), static_cast<std::size_t>(buffer.size())}) {}
  // A value that does not fit leaves v as it was.
  void Get(std::int32_t& v) { reader_.ReadI32(v); }
  // A count that does not fit is 0; one above what the rest holds is cut to that.
  std::size_t Count(std::size_t elementBytes) {
    std::int32_t n = 0;
    if (!reader_.ReadI32(n) || n < 0)
      return 0;
    return std::min(static_cast<std::size_t>(n), reader_.Remaining() / elementBytes);
  }
  void GetList(std::vector<std::int32_t>& values) {
    values.assign(Count(4), 0);
    for (std::int32_t& v : values)
      Get(v);
  }
  void GetPairs(std::vector<AnimationPlayback::Position>& values) {
    values.assign(Count(8), {0, 0});
    for (auto& [x, y] : values) {
      Get(x);
      Get(y);
    }
  }

 private:
  LeReader reader_;
};

}  // namespace

void AnimationSet::Save() {
  saveBuffer.Clear();
  BlobWriter out(saveBuffer);
  for (const std::int32_t v : {state, previousState, placement, previousPlacement, stateChangedFlag,
                               placementChangedFlag, shownFlag})
    out.Put(v);
  out.PutList(playback.rowFrameIndexes);
  out.PutList(playback.rowElapsedTimes);
  out.PutList(playback.rowPictures);
  out.PutList(playback.rowRestartFlags);
  out.PutList(playback.savedRowFrameIndexes);
  out.PutPairs(playback.rowPositions);
  out.PutPairs(playback.savedRowPositions);
  out.Put(playback.previousEvent1Picture);
  out.Put(playback.rowCount);
  // Picture 0 is never a state, so its uses are not kept.
  out.Put(PictureCount());
  for (std::size_t i = 1; i < pictures.size(); ++i)
    out.Put(pictureUseCounts[pictures[i]]);
  for (const std::int32_t v : {animatedFlag, previouslyAnimatedFlag, effectCode, effectAmplitude,
                               effectInterval, effectPhase})
    out.Put(v);
}

void AnimationSet::Load() {
  BlobReader in(saveBuffer);
  for (std::int32_t* v : {&state, &previousState, &placement, &previousPlacement, &stateChangedFlag,
                          &placementChangedFlag, &shownFlag})
    in.Get(*v);
  in.GetList(playback.rowFrameIndexes);
  in.GetList(playback.rowElapsedTimes);
  in.GetList(playback.rowPictures);
  in.GetList(playback.rowRestartFlags);
  in.GetList(playback.savedRowFrameIndexes);
  in.GetPairs(playback.rowPositions);
  in.GetPairs(playback.savedRowPositions);
  in.Get(playback.previousEvent1Picture);
  in.Get(playback.rowCount);
  // Every saved use count is read so the fields after them stay in step, but only the set's
  // own pictures take one: a save from a larger set does not reach past the list.
  const std::size_t savedPictures = in.Count(4);
  for (std::size_t i = 1; i < savedPictures; ++i) {
    std::int32_t uses = 0;
    if (i < pictures.size()) {
      uses = pictureUseCounts[pictures[i]];
      in.Get(uses);
      pictureUseCounts[pictures[i]] = uses;
    } else {
      in.Get(uses);
    }
  }
  for (std::int32_t* v : {&animatedFlag, &previouslyAnimatedFlag, &effectCode, &effectAmplitude,
                          &effectInterval, &effectPhase})
    in.Get(*v);
  // A damaged or foreign save may name a state this set does not have; it would index past
  // the pictures or clips later, so the set comes back with no state instead.
  const bool stateKnown =
      animatedFlag == 1 ? state >= 0 && state < ClipCount() : state >= -1 && state < PictureCount();
  if (!stateKnown || (animatedFlag != 0 && animatedFlag != 1))
    ResetState();
}

bool AnimationSet::SavedStateFits(std::span<const std::uint8_t> bytes) const {
  AnimationSet loaded = *this;
  loaded.saveBuffer.Clear();
  loaded.saveBuffer.Append(bytes.data(), bytes.size());
  loaded.Load();
  const auto placed = [](const std::vector<AnimationPlayback::Position>& places) {
    return std::all_of(places.begin(), places.end(), [](const AnimationPlayback::Position& p) {
      return SavedPlaceFits(p.first) && SavedPlaceFits(p.second);
    });
  };
  const auto& uses = loaded.pictureUseCounts;
  return placed(loaded.playback.rowPositions) && placed(loaded.playback.savedRowPositions) &&
         std::all_of(uses.begin(), uses.end(),
                     [](const auto& use) { return SavedUseCountFits(use.second); });
}

}  // namespace quill
