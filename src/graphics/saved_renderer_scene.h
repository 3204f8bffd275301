// The scene a renderer blob holds (sprites by layer, the layers' picture sequences, the listed
// sets' states, the background colour and the number displays), read whole before any of it is
// applied.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/sprite_record.h"

namespace quill {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

struct SavedRendererScene {
  std::vector<std::pair<int, SpriteRecord>> sprites;
  std::vector<std::pair<int, int>> animations;
  struct Set {
    int index = 0;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Set> sets;
  COLORREF backgroundColour = 0;
  // The number-display blob that follows the scene; empty in older saves.
  std::vector<std::uint8_t> numberDisplays;
  // The stage extension after the number displays, empty in older saves and in a scene where
  // nothing waits for the next transition: each staged sprite's place in the list above with
  // its stage, and the sets that come on at that transition, which are not shown yet and so are
  // not among the sets above.
  std::vector<std::pair<std::int32_t, std::int32_t>> stages;
  std::vector<Set> stagedSets;
};

}  // namespace quill
