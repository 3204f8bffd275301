// An Ogg Vorbis stream held in memory, read by libvorbisfile through four callbacks, and a
// decoder over it that clears itself.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <vector>

namespace quill {

struct MemoryOggSource {
  std::vector<std::uint8_t> data;
  std::int64_t position = 0;
  // Where the Ogg stream begins inside data (a stream entry's loop header comes first).
  std::int64_t start = 0;

  std::int64_t Size() const { return static_cast<std::int64_t>(data.size()); }
  void Clear() {
    data.clear();
    data.shrink_to_fit();
    position = 0;
    start = 0;
  }
};

// The callbacks; a null source gives -1. Reads copy at most what is left and never a negative
// count; seeks are held within the stream (SEEK_END goes to its end whatever the offset); close
// frees the bytes. Positions seen by the decoder count from `start`.
std::size_t MemoryOggRead(void* destination, std::size_t size, std::size_t count, void* source);
int MemoryOggSeek(void* source, ogg_int64_t offset, int origin);
int MemoryOggClose(void* source);
long MemoryOggTell(void* source);

// libvorbisfile's state over a source; cleared (and the source's bytes freed) on destruction.
class OggDecoder {
 public:
  OggDecoder() = default;
  ~OggDecoder() { Clear(); }
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // Opens the stream at source.start; false (and the source's bytes freed) when it is no Ogg
  // Vorbis stream. The source must stay where it is while the decoder is open.
  bool Open(MemoryOggSource& source);
  bool IsOpen() const { return open_; }
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  // Sample frames the stream says it holds (0 when unknown).
  std::int64_t FramesTotal();
  // Up to bytes bytes of 16-bit signed little-endian PCM: the count, 0 at the end, negative for
  // a damaged part.
  long Read(std::uint8_t* out, int bytes);
  // Back to the first sample; false when the stream cannot seek.
  bool Rewind();
  void Clear();

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_ = 0;
  int rate_ = 0;
};

}  // namespace quill
