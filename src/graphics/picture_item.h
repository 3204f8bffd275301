// Picture items as the archives hold them: a kind byte, then the picture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quill {

class CPicture;

inline constexpr std::uint8_t kItemOwnFormat = 'a';     // the engine's own bit-plane format
inline constexpr std::uint8_t kItemCommonFormat = 'b';  // a BMP, JPEG, GIF or icon file
inline constexpr std::uint8_t kItemPng = 'c';           // a PNG file

// The file inside a 'b' or 'c' item: bytes 1-4 give its length N (big-endian), the file
// follows. None when N reaches past the item.
inline std::optional<std::span<const std::uint8_t>> ItemPayload(
    std::span<const std::uint8_t> item) {
  if (item.size() < 5)
    return std::nullopt;
  const std::uint32_t n = (std::uint32_t{item[1]} << 24) | (std::uint32_t{item[2]} << 16) |
                          (std::uint32_t{item[3]} << 8) | item[4];
  if (n > item.size() - 5)
    return std::nullopt;
  return item.subspan(5, n);
}

// Decodes a PNG file (8-bit RGB or RGBA) into the picture. False with libpng's error text, or
// the reason the file is not decoded, in error.
bool DecodePngFile(std::span<const std::uint8_t> png, CPicture& picture, std::string& error);

}  // namespace quill
