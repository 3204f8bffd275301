// Pictures the renderer makes itself: the framed popup from nine pieces, the picture of a
// vertical choice list and a number in digit pictures. All are pasted row by row from their
// pieces.
#include <cstring>
#include <string>

#include "graphics/picture_builders.h"
#include "script/script_exception.h"

namespace quill {
namespace {

// Cells along a side: whole cells, one more when the rest is above half a cell.
int CellsFor(int length, int c) {
  return length / c + (length % c > c / 2 ? 1 : 0);
}

void ZeroPlane(ByteBuffer& plane, std::int64_t bytes) {
  if (bytes > 0 && plane.capacity() >= bytes)
    std::memset(plane.data(), 0, static_cast<std::size_t>(bytes));
}

// Black and opaque in every plane: planes a piece lacks then draw as opaque colour through the
// flag planes of a transparent blit.
void ClearToOpaque(CPicture& p) {
  const std::int64_t n = std::int64_t{p.width} * p.height;
  ZeroPlane(p.colourPlane, 3 * n);
  ZeroPlane(p.alphaPlane, 3 * n);
  ZeroPlane(p.blendFlags, n);
  if (n > 0 && p.opaqueFlags.capacity() >= n)
    std::memset(p.opaqueFlags.data(), 1, static_cast<std::size_t>(n));
}

}  // namespace

PicturePtr BuildFramePicture(int w, int h, int c, std::span<const PicturePtr> pieces) {
  if (c == 0)
    throw ScriptException("Create Sepalate Pict Cude=0\n");
  PicturePtr picture = CPicture::Create();
  const int n = CellsFor(w, c);
  // One row more than the height asks for, whatever it is.
  const int m = CellsFor(h, c) + 1;
  if (c < 0 || n < 0 || !picture->Allocate(0, 0, n * c, m * c))
    return picture;
  for (int e = 0; e < m; ++e) {
    const int rowBase = e == 0 ? 0 : e == m - 1 ? 6 : 3;
    for (int i = 0; i < n; ++i) {
      const int column = i == 0 ? 0 : (i == n - 1 ? 2 : 1);
      const std::size_t k = static_cast<std::size_t>(rowBase + column);
      if (k < pieces.size() && pieces[k] != nullptr)
        picture->PasteRect(*pieces[k], {c * i, c * e, c * i + c, c * e + c});
    }
  }
  return picture;
}

PicturePtr BuildChoiceListPicture(int w, int h, int n, int s, const CPicture* highlight,
                                  const CPicture* normal, std::vector<Rect>& rects) {
  PicturePtr picture = CPicture::Create();
  if (!picture->Allocate(0, 0, w, h))
    return picture;
  const std::int64_t pixels = std::int64_t{picture->width} * picture->height;
  ZeroPlane(picture->alphaPlane, 3 * pixels);
  ZeroPlane(picture->opaqueFlags, pixels);
  // A list without items has no slots to divide the height into.
  if (n <= 0)
    return picture;
  const int hw = highlight != nullptr ? highlight->width : 0;
  const int hh = highlight != nullptr ? highlight->height : 0;
  const int t = h / n;
  const int e = t - hh;
  for (int j = 0; j < n; ++j) {
    const Rect slot{0, e + j * t, hw, e + j * t + hh};
    const CPicture* piece = j == n - s - 1 ? highlight : normal;
    if (piece != nullptr)
      picture->PasteRect(*piece, slot);
    rects.push_back(slot);
  }
  return picture;
}

PicturePtr BuildNumberPicture(const CPicture& strip, std::int32_t value) {
  const int d = strip.width / 10;
  const int h = strip.height;
  if (d <= 0 || h <= 0)
    return nullptr;
  // Values below 1, negative ones included, show the single digit 0.
  const std::string digits = value >= 1 ? std::to_string(value) : "0";
  PicturePtr picture = CPicture::Create();
  if (!picture->Allocate(0, 0, d * static_cast<int>(digits.size()), h))
    return nullptr;
  ClearToOpaque(*picture);
  PicturePtr cut[10];
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int k = digits[i] - '0';
    if (!cut[k]) {
      cut[k] = CPicture::Create();
      cut[k]->Allocate(0, 0, d, h);
      ClearToOpaque(*cut[k]);
      strip.CopyRectTo(*cut[k], {k * d, 0, (k + 1) * d, h});
      // The digit is pasted as the strip draws.
      cut[k]->flags = strip.flags;
    }
    const int left = static_cast<int>(i) * d;
    picture->PasteRect(*cut[k], {left, 0, left + d, h});
  }
  picture->flags = kPictureTransparent | kPictureFlagPlanes | kPictureAlphaPlane;
  return picture;
}

}  // namespace quill
