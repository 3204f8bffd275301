// The engine's in-memory picture: 24-bit colour with optional per-pixel transparency, a screen
// position and the archive number it came from. Planes are stored bottom-up (row 0 is the bottom
// row), left to right within a row, without padding. Pictures are shared through
// std::shared_ptr: the cache and every holder keep a reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/byte_buffer.h"
#include "platform/geometry.h"

namespace quill {

namespace platform {
class Images;
class MessageBoxService;
}  // namespace platform

using Rect = platform::Rect;

// A screen rectangle and three integers that travel with it; copied as one block.
struct PictureRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int extra[3] = {0, 0, 0};

  Rect AsRect() const { return {left, top, right, bottom}; }
  void SetRect(const Rect& r) {
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
  }
};

// Drawing flags of a picture.
inline constexpr std::uint8_t kPictureTransparent = 1;  // drawn through its flag planes
inline constexpr std::uint8_t kPictureFlagPlanes = 2;   // the flag planes are filled
inline constexpr std::uint8_t kPictureAlphaPlane = 4;   // blend flags and alpha plane are filled

// The number of a picture the renderer made from the screen (snapshots, built pictures).
inline constexpr int kCapturedPicture = 9999;

// The marker bytes of the engine's own picture format's digit code.
inline constexpr std::uint8_t kDigitCount = 233;
inline constexpr std::uint8_t kDigitEnd = 239;
inline constexpr std::uint8_t kDigitZero = 251;

class CPicture {
 public:
  CPicture() = default;
  CPicture(const CPicture& other);
  CPicture& operator=(const CPicture&) = delete;
  ~CPicture() = default;

  // A new empty picture with its digit markers set, the form pictures are decoded into.
  static std::shared_ptr<CPicture> Create();

  // Copies everything but refCount, drawRect, clipActive and the digit markers.
  void CopyFrom(const CPicture& other);
  // CopyFrom, then one more holder; returns this picture.
  CPicture& Assign(const CPicture& other);
  // As Assign, and returns an independent copy of the result.
  std::shared_ptr<CPicture> AssignCopy(const CPicture& other);

  // Makes this an empty w × h picture at (x, y) (contents not cleared). Unless colourOnly, the
  // flag and alpha planes are sized too. False, with nothing changed, for a negative or
  // unrepresentable size.
  bool Allocate(int x, int y, int w, int h);
  // Sized w × h like Allocate, with other's flags, position, number and drawing settings.
  bool PrepareSized(const CPicture& other, int w, int h);
  // Takes other's sizes, flags, plane capacities, position, number and drawing settings; no
  // pixels.
  void PrepareLike(const CPicture& other);
  // Sizes the colour plane for the part of other inside (0, 0, areaWidth, areaHeight). Only a
  // colour plane exists afterwards, so the picture is an opaque one (flags 0).
  void PrepareVisiblePart(const CPicture& other, int areaWidth, int areaHeight);
  // Copies the rectangle r (plane coordinates, rows from the bottom) of this picture into target,
  // which is r's size. Only planes both pictures hold are copied; r is clipped to both. From a
  // picture drawn as an opaque rectangle only the colour is copied, and the pixels become
  // opaque and unblended in the other's flag and alpha planes.
  void CopyRectTo(CPicture& target, const Rect& r) const;
  // The reverse: copies the whole source, which is r's size, into r of this picture.
  void PasteRect(const CPicture& source, const Rect& r);

  // Fills this picture from a picture item (kind byte, then the picture in the engine's own
  // format, a common picture file or a PNG file). False when the item is damaged: the picture
  // is then left empty (0 × 0, flags 0). An unknown kind byte decodes nothing and succeeds.
  // The common-format loader's failures show their message box and throw ScriptException.
  bool Decode(std::span<const std::uint8_t> item, platform::Images& images,
              platform::MessageBoxService& messageBox);

  // Sets position and the rectangle (x, y, x + width, y + height).
  void PlaceAt(int px, int py);
  // True when the planes the drawing flags call for hold width × height pixels.
  bool HasPlanesForFlags() const;

  int height = 0;
  int width = 0;
  int colourSize = 0;
  int alphaSize = 0;
  int pixelCount = 0;
  PictureRect rect;
  int clipActive = 0;
  Rect drawRect{};
  ByteBuffer opaqueFlags{ByteBuffer::kStepSprite};
  ByteBuffer blendFlags{ByteBuffer::kStepSprite};
  ByteBuffer alphaPlane{ByteBuffer::kStepSprite};
  ByteBuffer colourPlane{ByteBuffer::kStepSprite};
  int number = -1;
  int x = 0;
  int y = 0;
  // Holders counted by the picture cache's bookkeeping; lifetime itself is the shared_ptr's.
  int refCount = 0;
  int colourOnly = 0;
  std::uint8_t flags = 0;
  std::uint8_t alphaCut = 0;
  int compositeMode = 0;
  int keepsOwnRect = 0;
  std::uint8_t digitMarkers[3] = {0, 0, 0};

 private:
  void CopySizesFrom(const CPicture& other);
  void CopySettingsFrom(const CPicture& other);
  void Clear();
  bool DecodeOwnFormat(std::span<const std::uint8_t> item);
  bool DecodePng(std::span<const std::uint8_t> item);
  bool DecodeCommon(std::span<const std::uint8_t> item, platform::Images& images,
                    platform::MessageBoxService& messageBox);
};

using PicturePtr = std::shared_ptr<CPicture>;

// The decode entry point of the picture loaders: a new picture numbered `number` decoded from
// the item, or null when the item is damaged. Throws ScriptException (after its message box) for
// a common-format picture the loader cannot read.
PicturePtr DecodePicture(std::span<const std::uint8_t> item, int number, platform::Images& images,
                         platform::MessageBoxService& messageBox);

// Largest side and pixel count a picture may have.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{8192} * 8192;

}  // namespace quill
