// The bounds a loaded save holds its numbers to. A place is drawn by adding sizes to it and
// taking them off, a use count by counting up and down from it: a slot whose numbers lie at the
// int limits would overflow there, so it is refused as a damaged one is. The bounds are far
// beyond what a game writes: a place may lie a thousand of the largest pictures (16384 pixels a
// side) off the screen, and a picture may have sixteen million holders more or fewer than it
// counts.
#pragma once

#include <cstdint>

namespace quill {

inline constexpr std::int32_t kFarthestSavedPlace = 1024 * 16384;
inline constexpr std::int32_t kMostSavedUses = 1 << 24;

constexpr bool SavedPlaceFits(std::int32_t v) {
  return v >= -kFarthestSavedPlace && v <= kFarthestSavedPlace;
}
constexpr bool SavedUseCountFits(std::int32_t v) {
  return v >= -kMostSavedUses && v <= kMostSavedUses;
}

}  // namespace quill
