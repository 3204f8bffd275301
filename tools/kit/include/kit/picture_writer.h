// Picture items as the engine's archives hold them, written from PNG sources: the engine's own
// bit-plane format in each of its flag variants, rule pictures, and PNG or common-format files
// wrapped as items.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quill::kit {

using Bytes = std::vector<std::uint8_t>;

// Pixels in reading order: top row first, red, green, blue, alpha per pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// How the own format stores a picture.
enum class OwnFormatKind {
  kOpaque,  // flags 0: a plain colour rectangle
  kMasked,  // flags 3: pixels with alpha 0 are left out
  kAlpha,   // flags 7: pixels with alpha 0 are left out, others below 255 are blended
};

// One number in the own format's digit code (markers 233, 239, 251).
Bytes EncodeDigitNumber(std::uint32_t value);

// An 'a' item. alphaPerChannel, when given, holds per pixel the blend alphas for blue, green and
// red (its red, green and blue bytes, in reading order, same size as the picture); otherwise the
// three alphas are the pixel's alpha.
Bytes WriteOwnFormatItem(const RgbaImage& image, OwnFormatKind kind,
                         const RgbaImage* alphaPerChannel = nullptr);
// A rule picture: an 'a' item with flags 0 whose colour plane is one byte per pixel (the grey
// of each pixel), bottom row first.
Bytes WriteRuleItem(const RgbaImage& image);
// A 'c' item around a PNG file, or a 'b' item around a BMP, JPEG or GIF file.
Bytes WrapPngItem(std::span<const std::uint8_t> png);
Bytes WrapCommonItem(std::span<const std::uint8_t> file);

// PNG files through libpng. ReadPng accepts any colour type and depth (converted to 8-bit RGBA);
// none on a damaged file. WritePng writes RGB, or RGBA when withAlpha, at 8 bits per channel or
// at 16 (linear light, as libpng converts).
std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> png, std::string* error = nullptr);
Bytes WritePng(const RgbaImage& image, bool withAlpha, bool sixteenBit = false);

}  // namespace quill::kit
