// Sprites whose pictures come from the archives through the picture cache.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

SpriteRecord CDraw::AddSprite(LZW& lzw, int pictureNumber, int x, int y, int layer, int owner,
                              int shown, int stage, int releaseMarker) {
  lzw.LoadPicture(pictureNumber, x, y);
  PicturePtr picture = lzw.GetCachedPicture(pictureNumber);
  // The cache's count of a picture shown without an owning set is given back at once; the
  // sprite's own reference keeps the picture while it is on the list.
  if (picture && (owner == kNoOwner || owner == kFrameSpriteOwner))
    picture->refCount -= 2;
  return AddSprite(std::move(picture), pictureNumber, x, y, layer, owner, shown, stage,
                   releaseMarker);
}

void CDraw::SettleDeferredSprites(LZW& lzw) {
  SettleDeferredSprites([&lzw](int number, int x, int y) {
    lzw.LoadPicture(number, x, y);
    return lzw.GetCachedPicture(number);
  });
}

}  // namespace quill
