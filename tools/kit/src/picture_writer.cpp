/*
 * Turns RGBA images into the kit's own item format, and puts a tag and a length in front of
 * finished files of other formats. Both image writers walk the pixels through ReadingIndex,
 * collect their planes first and build the header last, because it states the plane sizes. An item
 * is 'a', a zero byte and seven numbers from EncodeDigitNumber, then the opaque bits, the blend
 * bits, any alpha and the colour.
 */
#include "kit/picture_writer.h"

#include <algorithm>

namespace quill::kit {
namespace {

constexpr std::uint8_t kCount = 233;
constexpr std::uint8_t kEnd = 239;
constexpr std::uint8_t kZero = 251;

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Index into an RgbaImage of pixel i in plane order (bottom row first).
std::size_t ReadingIndex(const RgbaImage& image, std::size_t i) {
  const std::size_t w = static_cast<std::size_t>(image.width);
  const std::size_t planeRow = i / w;
  const std::size_t column = i % w;
  // The width must not be zero; the callers' loops do not run for an image without pixels. In a 4
  // by 3 image, i = 5 is plane row 1, column 1, so the result is ((3 - 1 - 1) * 4 + 1) * 4 = 20.
  return ((static_cast<std::size_t>(image.height) - 1 - planeRow) * w + column) * 4;
}

Bytes Header(std::uint32_t colourBytes, std::uint32_t bitBytes, std::uint32_t flags,
             std::uint32_t alphaBytes, const RgbaImage& image) {
  Bytes out{'a', 0};
  for (std::uint32_t v :
       {colourBytes, bitBytes, flags, alphaBytes, static_cast<std::uint32_t>(image.width),
        static_cast<std::uint32_t>(image.height), 0u}) {
    Append(out, EncodeDigitNumber(v));
  }
  return out;
}

Bytes Wrap(std::uint8_t kind, std::span<const std::uint8_t> file) {
  const auto n = static_cast<std::uint32_t>(file.size());
  Bytes out(5 + file.size());
  out[0] = kind;
  // The length goes out high byte first: 300 bytes give 0, 0, 1, 44.
  for (int k = 0; k < 4; ++k)
    out[1 + k] = static_cast<std::uint8_t>(n >> (24 - 8 * k));
  std::copy(file.begin(), file.end(), out.begin() + 5);
  return out;
}

}  // namespace

// Splits value into low + 233 * middle + 233 * 233 * count. 60000 has low 119, middle 24 and count
// 1, so it becomes 119, 233, 24, 239. Both digits stay below 233, so neither can be mistaken for a
// mark.
Bytes EncodeDigitNumber(std::uint32_t value) {
  const std::uint32_t low = value % 233;
  const std::uint32_t middle = (value / 233) % 233;
  const std::uint32_t count = value / (233 * 233);
  // The first byte, then count marks.
  Bytes out(1 + static_cast<std::size_t>(count), kCount);
  // A zero low digit has its own mark, while a zero middle digit is left out: 0 becomes 251, 239.
  out[0] = low == 0 ? kZero : static_cast<std::uint8_t>(low);
  if (middle != 0)
    out.push_back(static_cast<std::uint8_t>(middle));
  out.push_back(kEnd);
  return out;
}

Bytes WriteOwnFormatItem(const RgbaImage& image, OwnFormatKind kind,
                         const RgbaImage* alphaPerChannel) {
  const std::size_t n =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const std::size_t bitBytes = (n + 7) / 8;
  Bytes opaque(bitBytes, 0);
  Bytes blend(bitBytes, 0);
  Bytes alpha;
  Bytes colour;
  std::uint32_t flags = 0;
  // An opaque picture stores colour for each pixel, leaves both bit planes zero and ignores the
  // alpha bytes.
  if (kind == OwnFormatKind::kOpaque) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* p = &image.rgba[ReadingIndex(image, i)];
      colour.insert(colour.end(), {p[2], p[1], p[0]});
    }
  } else {
    flags = kind == OwnFormatKind::kMasked ? 3 : 7;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = ReadingIndex(image, i);
      const std::uint8_t* p = &image.rgba[at];
      const std::uint8_t a = p[3];
      // A fully transparent pixel sets no bit and adds no colour, so the colour data can hold
      // fewer entries than the picture has pixels.
      if (a == 0)
        continue;
      // Bits fill a byte from the lowest up, with no padding between rows: pixel 10 is bit 2 of
      // byte 1.
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << (i & 7));
      const bool blended = kind == OwnFormatKind::kAlpha && a != 255;
      if (blended) {
        blend[i >> 3] |= bit;
        // The second image is read at the same offset, so it needs the same dimensions. The alpha
        // of the first image still decides which pixels are blended.
        if (alphaPerChannel != nullptr) {
          const std::uint8_t* q = &alphaPerChannel->rgba[at];
          alpha.insert(alpha.end(), {q[2], q[1], q[0]});
        } else {
          alpha.insert(alpha.end(), {a, a, a});
        }
      } else {
        opaque[i >> 3] |= bit;
      }
      colour.insert(colour.end(), {p[2], p[1], p[0]});
    }
  }
  Bytes out =
      Header(static_cast<std::uint32_t>(colour.size()), static_cast<std::uint32_t>(bitBytes), flags,
             static_cast<std::uint32_t>(alpha.size()), image);
  Append(out, opaque);
  Append(out, blend);
  if (flags == 7)
    Append(out, alpha);
  Append(out, colour);
  return out;
}

Bytes WriteRuleItem(const RgbaImage& image) {
  const std::size_t n =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const std::size_t bitBytes = (n + 7) / 8;
  Bytes grey;
  grey.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &image.rgba[ReadingIndex(image, i)];
    // The sum is an int, so 3 * 255 = 765 does not wrap before the division.
    grey.push_back(static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3));
  }
  Bytes out =
      Header(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(bitBytes), 0, 0, image);
  out.insert(out.end(), 2 * bitBytes, 0);
  Append(out, grey);
  return out;
}

Bytes WrapPngItem(std::span<const std::uint8_t> png) {
  return Wrap('c', png);
}
Bytes WrapCommonItem(std::span<const std::uint8_t> file) {
  return Wrap('b', file);
}

}  // namespace quill::kit
