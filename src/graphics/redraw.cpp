// Repainting the display list, wholly or inside one rectangle. Each pixel is written once per
// sprite that covers it, and not at all under the last opaque copy that covers the whole area:
// the background and the sprites drawn wholly beneath it are passed over.
#include <optional>
#include <utility>

#include "graphics/c_draw.h"

namespace quill {
namespace {

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.IsEmpty() || (inner.left >= outer.left && inner.top >= outer.top &&
                             inner.right <= outer.right && inner.bottom <= outer.bottom);
}

// A draw made while this lives has no back buffer: the picture's clip state changes as in a
// real draw, and no pixel is written.
class WithheldBackBuffer {
 public:
  explicit WithheldBackBuffer(std::uint8_t*& pixels)
      : pixels_(pixels), kept_(std::exchange(pixels, nullptr)) {}
  WithheldBackBuffer(const WithheldBackBuffer&) = delete;
  WithheldBackBuffer& operator=(const WithheldBackBuffer&) = delete;
  ~WithheldBackBuffer() { pixels_ = kept_; }

 private:
  std::uint8_t*& pixels_;
  std::uint8_t* kept_;
};

}  // namespace

Rect CDraw::DrawnArea(const CPicture& picture, bool clipped) const {
  if (picture.number == -1 || !picture.HasPlanesForFlags())
    return {};
  const std::uint8_t f = picture.flags;
  if ((f & kPictureTransparent) != 0 && (f & kPictureFlagPlanes) == 0)
    return {};
  const Rect screen{0, 0, screenWidth, screenHeight};
  Rect area = screen;
  if (clipped) {
    if (partialRedraw == 0 || picture.rect.AsRect() == Rect{})
      return {};
    area =
        IntersectRects(picture.keepsOwnRect != 0 ? picture.rect.AsRect()
                                                 : IntersectRects(clipRect, picture.rect.AsRect()),
                       screen);
  } else if (picture.clipActive != 0) {
    area = IntersectRects(picture.drawRect, screen);
  }
  return IntersectRects(
      area, {picture.x, picture.y, picture.x + picture.width, picture.y + picture.height});
}

void CDraw::DrawLayers(bool clipped) {
  const Rect screen{0, 0, screenWidth, screenHeight};
  const Rect area = clipped ? IntersectRects(clipRect, screen) : screen;
  auto drawn = [&](int layer, const SpriteRecord& r) {
    return r.shown == 1 && r.picture && !LayerFiltered(layer);
  };
  // The last sprite that copies every pixel of the area, and what it writes.
  std::optional<DisplayList::iterator> cover;
  Rect covered{};
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    SpriteRecord& r = it->second;
    if (!drawn(it->first, r))
      continue;
    const CPicture& p = *r.picture;
    if ((p.flags & kPictureTransparent) != 0 || p.compositeMode != 0)
      continue;
    r.PlacePicture();
    const Rect written = DrawnArea(p, clipped);
    if (!area.IsEmpty() && Contains(written, area)) {
      cover = it;
      covered = written;
    }
  }
  if (!cover)
    FillRect(area, backgroundColour);

  // The layers' blits run as one batch, band by band, when the walk is done.
  rowWorkers->BeginBatch();
  int currentLayer = -1;
  bool hidden = false;
  bool beneath = cover.has_value();
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->first != currentLayer) {
      currentLayer = it->first;
      hidden = IsLayerHidden(currentLayer) != 0;
    }
    if (cover && it == *cover)
      beneath = false;
    SpriteRecord& r = it->second;
    if (hidden || r.shown != 1 || !r.picture)
      continue;
    r.PlacePicture();
    CPicture& p = *r.picture;
    // A picture the cover hides wholly goes through its draw for the state it leaves.
    std::optional<WithheldBackBuffer> withheld;
    if (beneath && Contains(covered, DrawnArea(p, clipped)))
      withheld.emplace(pixels);
    if (clipped)
      DrawPictureClipped(p);
    else
      DrawPicture(p);
  }
  rowWorkers->RunBatch();
  FinishLayerWalk();
}

void CDraw::FinishLayerWalk() {
  // The walk asks every layer up to the last one, so the grey state it leaves is the last
  // layer's, which later draws outside a redraw see.
  if (layerCount > 0)
    SelectGrayscale(layerCount - 1);
}

void CDraw::RedrawAll() {
  DrawLayers(false);
}

void CDraw::RedrawPictureArea(const CPicture& picture) {
  SetClipFromPicture(picture);
  DrawLayers(true);
  partialRedraw = 0;
}

void CDraw::RedrawRect(const Rect& r) {
  SetClipRect(r);
  DrawLayers(true);
  partialRedraw = 0;
}

void CDraw::SetClipFromPicture(const CPicture& picture) {
  clipRect = {picture.x, picture.y, picture.x + picture.width, picture.y + picture.height};
  partialRedraw = 1;
}

void CDraw::SetClipRect(const Rect& r) {
  clipRect = r;
  partialRedraw = 1;
}

}  // namespace quill
