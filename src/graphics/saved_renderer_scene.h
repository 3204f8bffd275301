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
};

}  // namespace quill
