/*
 * Decodes one stored clip in the order of its bytes: two leading fields, a counted list of
 * sequences with their own counted frames, then the two event pictures, so reordering the reads
 * changes the format.
 */
#include "animation/animation_data.h"

#include "animation/definition_reader.h"

namespace quill {

void AnimationData::Read(std::span<const std::uint8_t> bytes) {
  DefinitionReader in(bytes);
  in.Field(reservedValue);
  in.Field(coverPicture);
  // A sequence holds at least its frame count.
  sequenceCount = in.Count(4);
  for (std::int32_t s = 0; s < sequenceCount; ++s) {
    std::vector<AnimationDataFrame>& frames = sequences.emplace_back();
    const std::int32_t count = in.Count(kFrameBytes);
    // New frames start from their defaults, which leaves the unstored drawnFlag at 0.
    frames.resize(static_cast<std::size_t>(count));
    for (AnimationDataFrame& f : frames) {
      in.Field(f.type);
      in.Field(f.picture);
      in.Field(f.x);
      in.Field(f.y);
      in.Field(f.duration);
      in.Field(f.randomMinimum);
      in.Field(f.randomRange);
    }
  }
  in.Field(event0Picture);
  in.Field(event1Picture);
}

}  // namespace quill
