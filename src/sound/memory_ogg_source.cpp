/*
 * Feeds libvorbisfile from a byte vector and decodes it to PCM. Open hands the source to the
 * library with the four callbacks, which then move the source's position as the decoder reads and
 * seeks. The source's bytes belong to the open decoder: closing it runs MemoryOggClose, which
 * empties them, so playing again after Clear needs the data loaded anew, while Rewind keeps it.
 */
#include "sound/memory_ogg_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quill {

std::size_t MemoryOggRead(void* destination, std::size_t size, std::size_t count, void* source) {
  auto* s = static_cast<MemoryOggSource*>(source);
  if (s == nullptr)
    return static_cast<std::size_t>(-1);
  // The decoder asks for bytes; the element size plays no part.
  (void)size;
  // Signed arithmetic keeps a position past the end at 0 bytes left instead of wrapping to a huge
  // count.
  const std::int64_t left = std::max<std::int64_t>(s->Size() - s->position, 0);
  const auto n =
      static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(count)));
  if (n > 0)
    std::memcpy(destination, s->data.data() + s->position, n);
  s->position += static_cast<std::int64_t>(n);
  return n;
}

int MemoryOggSeek(void* source, ogg_int64_t offset, int origin) {
  auto* s = static_cast<MemoryOggSource*>(source);
  if (s == nullptr)
    return -1;
  std::int64_t to = s->position;
  switch (origin) {
    case SEEK_SET:
      to = s->start + offset;
      break;
    case SEEK_CUR:
      to = s->position + offset;
      break;
    case SEEK_END:
      to = s->Size();
      break;
    default:
      return -1;
  }
  // With start 16 and 116 bytes of data, SEEK_SET to 200 gives 216, held to 116, and MemoryOggTell
  // then answers 100.
  s->position = std::clamp<std::int64_t>(to, s->start, s->Size());
  return 0;
}

int MemoryOggClose(void* source) {
  auto* s = static_cast<MemoryOggSource*>(source);
  if (s == nullptr)
    return -1;
  s->Clear();
  return 0;
}

long MemoryOggTell(void* source) {
  const auto* s = static_cast<const MemoryOggSource*>(source);
  if (s == nullptr)
    return -1;
  return static_cast<long>(s->position - s->start);
}

bool OggDecoder::Open(MemoryOggSource& source) {
  Clear();
  source.position = source.start;
  const ov_callbacks callbacks{MemoryOggRead, MemoryOggSeek, MemoryOggClose, MemoryOggTell};
  if (ov_open_callbacks(&source, &file_, nullptr, 0, callbacks) < 0) {
    // vorbisfile leaves a source it could not open to its owner.
    source.Clear();
    return false;
  }
  open_ = true;
  const vorbis_info* info = ov_info(&file_, -1);
  if (info == nullptr || info->channels < 1 || info->rate < 1) {
    // open_ is already set, so Clear reaches ov_clear, which frees the source through the close
    // callback.
    Clear();
    return false;
  }
  channels_ = info->channels;
  rate_ = static_cast<int>(info->rate);
  return true;
}

std::int64_t OggDecoder::FramesTotal() {
  if (!open_)
    return 0;
  const ogg_int64_t total = ov_pcm_total(&file_, -1);
  return total > 0 ? total : 0;
}

long OggDecoder::Read(std::uint8_t* out, int bytes) {
  if (!open_)
    return 0;
  int section = 0;
  // The arguments 0, 2, 1 select little-endian, 16-bit, signed. One call may return fewer bytes
  // than asked before the end, so a full buffer takes repeated calls.
  return ov_read(&file_, reinterpret_cast<char*>(out), bytes, 0, 2, 1, &section);
}

bool OggDecoder::Rewind() {
  return open_ && ov_pcm_seek(&file_, 0) == 0;
}

void OggDecoder::Clear() {
  if (open_) {
    ov_clear(&file_);
    open_ = false;
  }
  channels_ = rate_ = 0;
}

}  // namespace quill
