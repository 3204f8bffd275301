/*
 * Sizes, copies, cuts and pastes pictures stored as separate byte planes: three bytes a pixel for
 * colour and alpha, one for each of the two flag planes. Preparing a picture sets its dimensions
 * and plane sizes without filling in pixels; the rectangle copies then move them between pictures.
 * Planes are sized independently, so a plane's capacity, not the recorded sizes, decides whether
 * it takes part in a rectangle copy. The picture's flags decide whether its flag planes mean
 * anything, and a colour-only picture does not get them sized on allocation.
 */
#include "graphics/c_picture.h"

#include <algorithm>
#include <cstring>

namespace quill {
namespace {

// Plane byte counts for a w × h picture, or -1 when the size is negative or too large.
std::int64_t PixelsOf(int w, int h) {
  // Each side is bounded before the 64-bit multiplication, so the product cannot overflow. A zero
  // side is accepted and gives 0 pixels.
  if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide)
    return -1;
  const std::int64_t n = std::int64_t{w} * h;
  return n > kMaxPicturePixels ? -1 : n;
}

// Keeps the buffer when the size already matches, so old bytes can remain and callers must
// overwrite them. Capacity is set to the exact byte count, which is what HoldsPixels later
// compares.
void SizePlane(ByteBuffer& plane, std::int64_t bytes) {
  const auto n = static_cast<std::int32_t>(bytes);
  if (plane.capacity() != n)
    plane.SetCapacity(n);
}

// Copies rows of a rectangle between a large picture's plane and a small picture's plane;
// `toSmall` selects the direction. r is already clipped to both pictures.
void CopyPlaneRect(const ByteBuffer& from, ByteBuffer& to, int bytesPerPixel, int largeWidth,
                   int smallWidth, const Rect& r, int dx, int dy, bool toSmall) {
  const std::size_t span = static_cast<std::size_t>(r.Width()) * bytesPerPixel;
  for (int row = r.top; row < r.bottom; ++row) {
    const std::size_t large =
        (static_cast<std::size_t>(row) * largeWidth + static_cast<std::size_t>(r.left)) *
        bytesPerPixel;
    // dx and dy give the small picture's origin inside the large one. With dx = 10, dy = 5 and
    // smallWidth = 20, row 6 and left 12 land on pixel 1 * 20 + 2 = 22, byte 66 at three bytes a
    // pixel.
    const std::size_t small =
        (static_cast<std::size_t>(row - dy) * smallWidth + static_cast<std::size_t>(r.left - dx)) *
        bytesPerPixel;
    if (toSmall)
      std::memcpy(to.data() + small, from.data() + large, span);
    else
      std::memcpy(to.data() + large, from.data() + small, span);
  }
}

bool HoldsPixels(const ByteBuffer& plane, std::int64_t pixels, int bytesPerPixel) {
  return plane.capacity() >= pixels * bytesPerPixel;
}

// Sets the bytes of the rectangle r (the plane's own coordinates, already clipped) to value.
void FillPlaneRect(ByteBuffer& plane, int bytesPerPixel, int planeWidth, const Rect& r,
                   std::uint8_t value) {
  const std::size_t span = static_cast<std::size_t>(r.Width()) * bytesPerPixel;
  for (int row = r.top; row < r.bottom; ++row) {
    const std::size_t at =
        (static_cast<std::size_t>(row) * planeWidth + static_cast<std::size_t>(r.left)) *
        bytesPerPixel;
    std::memset(plane.data() + at, value, span);
  }
}

// A picture drawn as an opaque rectangle keeps no flag planes worth reading (the decoder drops
// them): in another picture's planes its pixels become what opaque flag planes say, every pixel
// drawn with its colour unblended.
void MarkOpaque(CPicture& p, const Rect& r) {
  // Each plane is tested by itself, so a target without flag planes, such as a colour-only one, is
  // simply left without them.
  const std::int64_t n = std::int64_t{p.width} * p.height;
  if (HoldsPixels(p.opaqueFlags, n, 1))
    FillPlaneRect(p.opaqueFlags, 1, p.width, r, 1);
  if (HoldsPixels(p.blendFlags, n, 1))
    FillPlaneRect(p.blendFlags, 1, p.width, r, 0);
  if (HoldsPixels(p.alphaPlane, n, 3))
    FillPlaneRect(p.alphaPlane, 3, p.width, r, 0);
}

bool DrawnOpaque(const CPicture& p) {
  return (p.flags & kPictureTransparent) == 0;
}

}  // namespace

// Unlike CopyFrom, this also carries over refCount, the digit markers and the clip and draw
// rectangle fields.
CPicture::CPicture(const CPicture& other)
    : height(other.height),
      width(other.width),
      colourSize(other.colourSize),
      alphaSize(other.alphaSize),
      pixelCount(other.pixelCount),
      rect(other.rect),
      clipActive(other.clipActive),
      drawRect(other.drawRect),
      opaqueFlags(other.opaqueFlags),
      blendFlags(other.blendFlags),
      alphaPlane(other.alphaPlane),
      colourPlane(other.colourPlane),
      number(other.number),
      x(other.x),
      y(other.y),
      refCount(other.refCount),
      colourOnly(other.colourOnly),
      flags(other.flags),
      alphaCut(other.alphaCut),
      compositeMode(other.compositeMode),
      keepsOwnRect(other.keepsOwnRect) {
  std::copy(std::begin(other.digitMarkers), std::end(other.digitMarkers), digitMarkers);
}

std::shared_ptr<CPicture> CPicture::Create() {
  auto p = std::make_shared<CPicture>();
  p->digitMarkers[0] = kDigitCount;
  p->digitMarkers[1] = kDigitEnd;
  p->digitMarkers[2] = kDigitZero;
  return p;
}

void CPicture::CopySettingsFrom(const CPicture& other) {
  x = other.x;
  y = other.y;
  number = other.number;
  rect = other.rect;
  alphaCut = other.alphaCut;
  compositeMode = other.compositeMode;
  keepsOwnRect = other.keepsOwnRect;
}

void CPicture::CopySizesFrom(const CPicture& other) {
  flags = other.flags;
  height = other.height;
  width = other.width;
  pixelCount = other.pixelCount;
  alphaSize = other.alphaSize;
  colourSize = other.colourSize;
}

void CPicture::CopyFrom(const CPicture& other) {
  // Copying a picture onto itself stops here, before any plane is copied over itself.
  if (this == &other)
    return;
  CopySizesFrom(other);
  opaqueFlags.CopyFrom(other.opaqueFlags);
  blendFlags.CopyFrom(other.blendFlags);
  alphaPlane.CopyFrom(other.alphaPlane);
  colourPlane.CopyFrom(other.colourPlane);
  colourOnly = other.colourOnly;
  CopySettingsFrom(other);
}

// The count goes up on every call, even when other is this same picture and CopyFrom does nothing.
CPicture& CPicture::Assign(const CPicture& other) {
  CopyFrom(other);
  ++refCount;
  return *this;
}

// This picture is overwritten first and the new one is then built from it, so both end up with the
// raised count: a refCount of 1 becomes 2 in each.
std::shared_ptr<CPicture> CPicture::AssignCopy(const CPicture& other) {
  return std::make_shared<CPicture>(Assign(other));
}

bool CPicture::Allocate(int px, int py, int w, int h) {
  const std::int64_t n = PixelsOf(w, h);
  // A refused size returns before any field is touched, so the picture keeps its former content
  // and dimensions.
  if (n < 0)
    return false;
  flags = 0;
  height = h;
  width = w;
  pixelCount = static_cast<int>(n);
  // alphaSize is set for a colour-only picture as well, although its alpha plane is not sized
  // below; test the plane's capacity to learn whether it is there.
  colourSize = alphaSize = static_cast<int>(3 * n);
  if (colourOnly == 0) {
    SizePlane(opaqueFlags, n);
    SizePlane(blendFlags, n);
    SizePlane(alphaPlane, 3 * n);
  }
  SizePlane(colourPlane, 3 * n);
  number = -1;
  x = px;
  y = py;
  rect.SetRect({px, py, px + w, py + h});
  return true;
}

bool CPicture::PrepareSized(const CPicture& other, int w, int h) {
  if (!Allocate(other.x, other.y, w, h))
    return false;
  flags = other.flags;
  // Must follow Allocate, which resets number to -1 and works out its own rect; both are replaced
  // by the other picture's values here.
  CopySettingsFrom(other);
  return true;
}

// Plane sizes come from the other picture's capacities and not from its dimensions, so a plane
// that is empty there becomes empty here. No pixels are copied.
void CPicture::PrepareLike(const CPicture& other) {
  CopySizesFrom(other);
  if (colourOnly == 0) {
    SizePlane(opaqueFlags, other.opaqueFlags.capacity());
    SizePlane(blendFlags, other.blendFlags.capacity());
    SizePlane(alphaPlane, other.alphaPlane.capacity());
  }
  SizePlane(colourPlane, other.colourPlane.capacity());
  CopySettingsFrom(other);
}

void CPicture::PrepareVisiblePart(const CPicture& other, int areaWidth, int areaHeight) {
  // Only the colour plane is sized here, so the part is drawn as an opaque copy whatever the
  // flags of the picture it was cut from.
  flags = 0;
  // The parts beyond the top and bottom edges are taken off in turn. For y = -10, height 100 and
  // areaHeight 80, h is first 90, then loses 90 - 80 = 10 and ends at 80.
  int h = other.height + std::min(other.y, 0);
  h -= std::max(0, other.y + other.height - areaHeight);
  // A picture wholly outside the area comes out negative, as y = -150 with height 100 gives -50,
  // and is treated as empty.
  h = std::max(h, 0);
  int w = other.width + std::min(other.x, 0);
  w -= std::max(0, other.x + other.width - areaWidth);
  w = std::max(w, 0);
  height = h;
  width = w;
  colourSize = 3 * w * h;
  SizePlane(colourPlane, colourSize);
  CopySettingsFrom(other);
  // Set after CopySettingsFrom, which brings the uncut position; the visible part starts at the
  // area's edge when the picture began before it.
  x = std::max(other.x, 0);
  y = std::max(other.y, 0);
}

void CPicture::CopyRectTo(CPicture& target, const Rect& r) const {
  // Clips to this picture and to the target laid at r's corner, all in this picture's coordinates.
  // With r from -5 to 20 across, a source 50 wide and a target 10 wide, columns 0 to 5 remain and
  // land in target columns 5 to 10.
  const Rect clipped =
      platform::IntersectRect(platform::IntersectRect(r, {0, 0, width, height}),
                              {r.left, r.top, r.left + target.width, r.top + target.height});
  if (clipped.IsEmpty())
    return;
  const std::int64_t mine = std::int64_t{width} * height;
  const std::int64_t theirs = std::int64_t{target.width} * target.height;
  auto copy = [&](const ByteBuffer& from, ByteBuffer& to, int bpp) {
    // A plane too small in either picture is skipped, so the target's bytes there stay as they
    // were.
    if (HoldsPixels(from, mine, bpp) && HoldsPixels(to, theirs, bpp))
      CopyPlaneRect(from, to, bpp, width, target.width, clipped, r.left, r.top, true);
  };
  copy(colourPlane, target.colourPlane, 3);
  if (DrawnOpaque(*this)) {
    MarkOpaque(target, {clipped.left - r.left, clipped.top - r.top, clipped.right - r.left,
                        clipped.bottom - r.top});
    return;
  }
  copy(alphaPlane, target.alphaPlane, 3);
  copy(blendFlags, target.blendFlags, 1);
  copy(opaqueFlags, target.opaqueFlags, 1);
}

// The reverse of CopyRectTo: here r is in the receiving picture's coordinates, and the source's
// top left pixel belongs at r's corner.
void CPicture::PasteRect(const CPicture& source, const Rect& r) {
  const Rect clipped =
      platform::IntersectRect(platform::IntersectRect(r, {0, 0, width, height}),
                              {r.left, r.top, r.left + source.width, r.top + source.height});
  if (clipped.IsEmpty())
    return;
  const std::int64_t mine = std::int64_t{width} * height;
  const std::int64_t theirs = std::int64_t{source.width} * source.height;
  auto paste = [&](const ByteBuffer& from, ByteBuffer& to, int bpp) {
    if (HoldsPixels(from, theirs, bpp) && HoldsPixels(to, mine, bpp))
      CopyPlaneRect(from, to, bpp, width, source.width, clipped, r.left, r.top, false);
  };
  paste(source.colourPlane, colourPlane, 3);
  if (DrawnOpaque(source)) {
    // The clipped rectangle is already in this picture's coordinates, so it is not shifted by r's
    // corner as in CopyRectTo.
    MarkOpaque(*this, clipped);
    return;
  }
  paste(source.alphaPlane, alphaPlane, 3);
  paste(source.blendFlags, blendFlags, 1);
  paste(source.opaqueFlags, opaqueFlags, 1);
}

// Moves x, y and rect together so that they keep agreeing.
void CPicture::PlaceAt(int px, int py) {
  x = px;
  y = py;
  rect.SetRect({px, py, px + width, py + height});
}

bool CPicture::HasPlanesForFlags() const {
  if (width <= 0 || height <= 0)
    return false;
  const std::int64_t n = std::int64_t{width} * height;
  if (!HoldsPixels(colourPlane, n, 3))
    return false;
  // An opaque picture, or a transparent one without flag planes, needs colour alone. Otherwise the
  // opaque flags are required, and the blend and alpha planes only when the alpha flag is set too.
  if ((flags & kPictureTransparent) == 0 || (flags & kPictureFlagPlanes) == 0)
    return true;
  if (!HoldsPixels(opaqueFlags, n, 1))
    return false;
  if ((flags & kPictureAlphaPlane) == 0)
    return true;
  return HoldsPixels(blendFlags, n, 1) && HoldsPixels(alphaPlane, n, 3);
}

// Frees the planes and zeroes the sizes, but number, position and drawing settings stay.
void CPicture::Clear() {
  width = height = 0;
  colourSize = alphaSize = pixelCount = 0;
  flags = 0;
  opaqueFlags.Free();
  blendFlags.Free();
  alphaPlane.Free();
  colourPlane.Free();
}

PicturePtr DecodePicture(std::span<const std::uint8_t> item, int number, platform::Images& images,
                         platform::MessageBoxService& messageBox) {
  PicturePtr p = CPicture::Create();
  p->number = number;
  // On failure the only reference is dropped on return, so a partly decoded picture never reaches
  // the caller, who must check for null.
  if (!p->Decode(item, images, messageBox))
    return nullptr;
  return p;
}

}  // namespace quill
