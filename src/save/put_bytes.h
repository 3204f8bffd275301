// Little-endian writes into a save file's buffer: a 32-bit number, and a blob as its 32-bit
// length and its bytes.
#pragma once

#include <cstdint>

#include "base/byte_buffer.h"

namespace quill {

inline void PutInt(ByteBuffer& b, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16),
                                 static_cast<std::uint8_t>(u >> 24)};
  b.Append(bytes, 4);
}

inline void PutBlob(ByteBuffer& b, const std::uint8_t* bytes, std::int32_t n) {
  PutInt(b, n);
  if (n > 0)
    b.Append(bytes, static_cast<std::size_t>(n));
}

}  // namespace quill
