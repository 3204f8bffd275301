// The readers of the definition entries: clips, picture sequences, animation sets, action
// sequences, part sets and clickable maps. The first byte chooses the reader; the rest is its
// entry.
#include <cstddef>
#include <cstdint>
#include <span>

#include "animation/animation_data.h"
#include "animation/animation_set.h"
#include "animation/animation_timeline.h"
#include "animation/c_animation.h"
#include "animation/part_set.h"
#include "graphics/gg_clickable_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> in(data + 1, size - 1);
  switch (data[0] % 6) {
    case 0: {
      quill::AnimationData clip;
      clip.Read(in);
      break;
    }
    case 1: {
      quill::CAnimation sequence;
      sequence.ReadFrames(in);
      sequence.Rewind();
      sequence.Advance(1 << 20);
      break;
    }
    case 2: {
      quill::AnimationSet set;
      set.Read(0, in);
      break;
    }
    case 3: {
      quill::AnimationTimeline timeline;
      timeline.entryBuffer.Append(in.data(), in.size());
      timeline.Read();
      break;
    }
    case 4: {
      quill::PartSet parts;
      parts.Read(in);
      break;
    }
    default: {
      quill::GGClickableMap map;
      map.Read(in);
      map.ResetButtons();
      break;
    }
  }
  return 0;
}
