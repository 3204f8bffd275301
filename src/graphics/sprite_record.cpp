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

void SpriteRecord::Save() {
  saveBuffer.Clear();
  for (const int v : {owner, pictureNumber, x, y, layer, shown, releaseMarker, stage}) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16),
                               static_cast<std::uint8_t>(u >> 24)};
    saveBuffer.Append(b, 4);
  }
}

}  // namespace quill
