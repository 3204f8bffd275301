#include "graphics/sprite_record.h"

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

}  // namespace quill
