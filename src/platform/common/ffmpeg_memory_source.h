// The bytes of a file held in memory, read through FFmpeg's I/O callbacks.
#pragma once

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace quill::platform {

// Serves a borrowed span of bytes as a seekable stream: Read copies from position and moves it on,
// Seek sets it, and both reach the object through the opaque pointer, so the object and its bytes
// must outlive their reader.
struct MemorySource {
  std::span<const std::uint8_t> bytes;
  std::int64_t position = 0;

  static int Read(void* opaque, std::uint8_t* buf, int size) {
    auto* s = static_cast<MemorySource*>(opaque);
    const std::int64_t left = static_cast<std::int64_t>(s->bytes.size()) - s->position;
    if (left <= 0 || size <= 0)
      return AVERROR_EOF;
    const int n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buf, s->bytes.data() + s->position, static_cast<std::size_t>(n));
    s->position += n;
    return n;
  }
  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* s = static_cast<MemorySource*>(opaque);
    const auto size = static_cast<std::int64_t>(s->bytes.size());
    // A size query is answered without moving position.
    if ((whence & AVSEEK_SIZE) != 0)
      return size;
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_SET:
        base = 0;
        break;
      case SEEK_CUR:
        base = s->position;
        break;
      case SEEK_END:
        base = size;
        break;
      default:
        return -1;
    }
    // Bounding offset first keeps base + offset from overflowing, since base lies between 0 and
    // size. With 100 bytes, SEEK_END and -10 give 90.
    if (offset > size || offset < -size)
      return -1;
    const std::int64_t target = base + offset;
    if (target < 0 || target > size)
      return -1;
    s->position = target;
    return target;
  }
};

}  // namespace quill::platform
