// PNG reading and writing for the kit, through libpng's simplified interface.
#include <png.h>

#include <cstring>

#include "kit/picture_writer.h"

namespace quill::kit {

std::optional<RgbaImage> ReadPng(std::span<const std::uint8_t> png, std::string* error) {
  png_image image;
  // libpng needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    if (error != nullptr)
      *error = image.message;
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which derives the byte count from it.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, top row first.
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    if (error != nullptr)
      *error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

// source.rgba must hold width * height * 4 bytes, since libpng takes the amount to read from the
// image fields. The result is empty when libpng reports a failure.
Bytes WritePng(const RgbaImage& source, bool withAlpha, bool sixteenBit) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source.width);
  image.height = static_cast<png_uint_32>(source.height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels = source.rgba;
  if (!withAlpha) {
    // Drop the alpha bytes: the file becomes colour type 2.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
    pixels = std::move(rgb);
  }
  if (sixteenBit) {
    // The simplified writer stores 16-bit channels from linear 16-bit input.
    std::vector<std::uint8_t> wide(pixels.size() * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // The factor 257 spreads a byte over the full 16-bit range: 128 becomes 32896 and 255
      // becomes 65535.
      const std::uint16_t v = static_cast<std::uint16_t>(pixels[i] * 257);
      std::memcpy(&wide[2 * i], &v, 2);
    }
    pixels = std::move(wide);
    image.format |= PNG_FORMAT_FLAG_LINEAR;
  }
  png_alloc_size_t size = 0;
  // With a null buffer this call only works out the size, which the second call needs for its
  // buffer.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0)
    return {};
  Bytes out(size);
  if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) == 0)
    return {};
  out.resize(size);
  return out;
}

}  // namespace quill::kit
