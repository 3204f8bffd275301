// The engine's own picture format: a header of seven numbers in a three-marker digit code, two
// bit planes (opaque, blend), an optional alpha stream and a colour stream.
#include <algorithm>
#include <cstring>
#include <limits>

#include "graphics/c_picture.h"

namespace quill {
namespace {

// Reads one number at pos: the low digit, then count markers and a middle digit up to the end
// marker. False when the item ends first or the value does not fit an int.
bool ReadDigitNumber(std::span<const std::uint8_t> item, std::size_t& pos,
                     const std::uint8_t (&markers)[3], std::int64_t& value) {
  const std::uint8_t countMarker = markers[0];
  const std::uint8_t endMarker = markers[1];
  const std::uint8_t zeroMarker = markers[2];
  if (pos >= item.size())
    return false;
  const std::uint8_t low = item[pos] == zeroMarker ? 0 : item[pos];
  ++pos;
  std::int64_t count = 0;
  std::uint8_t middle = 0;
  for (;;) {
    if (pos >= item.size())
      return false;
    const std::uint8_t b = item[pos++];
    if (b == endMarker)
      break;
    if (b == countMarker)
      ++count;
    else
      middle = b == zeroMarker ? 0 : b;
  }
  value = (count * 233 + middle) * 233 + low;
  return value <= std::numeric_limits<int>::max();
}

bool Bit(const std::uint8_t* plane, std::size_t i) {
  return (plane[i >> 3] & (1u << (i & 7))) != 0;
}

}  // namespace

bool CPicture::DecodeOwnFormat(std::span<const std::uint8_t> item) {
  std::int64_t header[7] = {};
  std::size_t pos = 2;
  for (std::int64_t& v : header) {
    if (!ReadDigitNumber(item, pos, digitMarkers, v))
      return false;
  }
  const std::int64_t colourBytes = header[0];
  const std::int64_t bitBytes = header[1];
  const std::int64_t headerFlags = header[2];
  const std::int64_t alphaBytes = header[3];
  const std::int64_t w = header[4];
  const std::int64_t h = header[5];
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return false;
  const auto remaining = static_cast<std::int64_t>(item.size() - pos);
  const bool hasAlpha = (headerFlags & kPictureAlphaPlane) != 0;
  if (2 * bitBytes + (hasAlpha ? alphaBytes : 0) > remaining)
    return false;
  const std::uint8_t* opaqueBits = item.data() + pos;
  const std::uint8_t* blendBits = opaqueBits + bitBytes;
  const std::uint8_t* alphaStream = blendBits + bitBytes;
  const std::uint8_t* colourStream = alphaStream + (hasAlpha ? alphaBytes : 0);
  const std::int64_t colourAvailable = remaining - 2 * bitBytes - (hasAlpha ? alphaBytes : 0);

  colourSize = static_cast<int>(colourBytes);
  pixelCount = static_cast<int>(bitBytes);
  flags = static_cast<std::uint8_t>(headerFlags);
  alphaSize = static_cast<int>(alphaBytes);
  width = static_cast<int>(w);
  height = static_cast<int>(h);

  if ((flags & kPictureFlagPlanes) == 0) {
    if (colourBytes > colourAvailable)
      return false;
    colourPlane.SetCapacity(static_cast<std::int32_t>(colourBytes));
    if (colourBytes > 0)
      std::memcpy(colourPlane.data(), colourStream, static_cast<std::size_t>(colourBytes));
    return true;
  }

  // Every pixel has a bit in both planes, so the planes bound the picture's size.
  const std::int64_t n = w * h;
  if (n > bitBytes * 8 || n > kMaxPicturePixels)
    return false;
  opaqueFlags.SetCapacity(static_cast<std::int32_t>(n));
  blendFlags.SetCapacity(static_cast<std::int32_t>(n));
  colourPlane.SetCapacity(static_cast<std::int32_t>(3 * n));
  if (hasAlpha)
    alphaPlane.SetCapacity(static_cast<std::int32_t>(3 * n));
  std::uint8_t* opaque = opaqueFlags.data();
  std::uint8_t* blend = blendFlags.data();
  std::uint8_t* colour = colourPlane.data();
  std::uint8_t* alpha = alphaPlane.data();
  std::int64_t colourLeft = colourAvailable;
  std::int64_t alphaLeft = hasAlpha ? alphaBytes : 0;
  const std::uint8_t* c = colourStream;
  const std::uint8_t* a = alphaStream;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const std::uint8_t blendBit = blendBits[i >> 3] & (1u << (i & 7));
    const bool opaqueBit = blendBit == 0 && Bit(opaqueBits, i);
    blend[i] = blendBit;
    opaque[i] = opaqueBit ? 1 : 0;
    const bool takesColour = opaqueBit || (hasAlpha && blendBit != 0);
    if (takesColour) {
      if (colourLeft < 3)
        return false;
      std::memcpy(colour + 3 * i, c, 3);
      c += 3;
      colourLeft -= 3;
    } else {
      std::memset(colour + 3 * i, 0, 3);
    }
    if (hasAlpha) {
      if (blendBit != 0) {
        if (alphaLeft < 3)
          return false;
        std::memcpy(alpha + 3 * i, a, 3);
        a += 3;
        alphaLeft -= 3;
      } else {
        std::memset(alpha + 3 * i, 0, 3);
      }
    }
  }
  // A masked picture whose every pixel is opaque draws as an opaque rectangle: it keeps only
  // its colour.
  constexpr std::uint8_t kMasked = kPictureTransparent | kPictureFlagPlanes;
  if (flags == kMasked && std::all_of(opaque, opaque + n, [](std::uint8_t f) { return f != 0; })) {
    flags = 0;
    opaqueFlags.Free();
    blendFlags.Free();
  }
  return true;
}

}  // namespace quill
