/*
 * Copies display-list entries, moves their pictures into place, and turns their numbers into an
 * array and back, both ways in the same field order.
 */
#include "graphics/sprite_record.h"

#include <cstdint>

namespace quill {

void SpriteRecord::Assign(const SpriteRecord& other) {
  if (this == &other)
    return;
  owner = other.owner;
  pictureNumber = other.pictureNumber;
  x = other.x;
  y = other.y;
  // The copy shares the picture, so PlacePicture() on either record moves it for both.
  picture = other.picture;
  layer = other.layer;
  shown = other.shown;
  releaseMarker = other.releaseMarker;
  stage = other.stage;
}

void SpriteRecord::PlacePicture() const {
  if (picture && picture->keepsOwnRect == 0)
    picture->PlaceAt(x, y);
}

std::array<std::int32_t, SpriteRecord::kStoredFieldCount> SpriteRecord::StoredFields() const {
  return {owner, pictureNumber, x, y, layer, shown, releaseMarker, stage};
}

void SpriteRecord::RestoreStoredFields(std::span<const std::int32_t> fields) {
  int* into[kStoredFieldCount] = {&owner, &pictureNumber, &x,    &y, &layer,
                                  &shown, &releaseMarker, &stage};
  // Given five values, owner to layer are replaced, while shown, releaseMarker and stage keep what
  // they held.
  for (std::size_t i = 0; i < fields.size() && i < kStoredFieldCount; ++i)
    *into[i] = fields[i];
}

}  // namespace quill
