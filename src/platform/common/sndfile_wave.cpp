/*
 * Turns the format and data chunks of a WAVE file into PCM that a sound buffer can play. Plain 8
 * or 16-bit PCM is copied through unchanged. Anything else is wrapped in a rebuilt WAVE file in
 * memory, which libsndfile reads through the callbacks here and decodes to 16-bit samples. The
 * callbacks share one MemoryFile, whose position stays between 0 and its size. The format may
 * already be written when the conversion returns false.
 */
#include "platform/common/sndfile_wave.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace quill::platform {

namespace {

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // The top byte is widened before its shift, since a value of 128 or more would reach the sign
  // bit of an int.
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) |
         static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag, std::uint32_t size) {
  out.insert(out.end(), tag, tag + 4);
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
}

// A WAVE file in memory, read by libsndfile through its virtual I/O.
struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  sf_count_t to = offset;
  if (whence == SEEK_CUR)
    to = f->position + offset;
  else if (whence == SEEK_END)
    to = size + offset;
  // Seeking outside the file stops at its nearest end, which lets Read subtract and index without
  // a further check.
  f->position = std::clamp<sf_count_t>(to, 0, size);
  return f->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(f->bytes.size());
  const sf_count_t n =
      std::clamp<sf_count_t>(size - f->position, 0, std::max<sf_count_t>(count, 0));
  std::memcpy(out, f->bytes.data() + f->position, static_cast<std::size_t>(n));
  f->position += n;
  return n;
}

// The file is opened for reading, so this entry just fills the callback table.
sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

}  // namespace

bool ConvertWaveWithSndfile(std::span<const std::uint8_t> fmtBody,
                            std::span<const std::uint8_t> data, PcmFormat& format,
                            std::vector<std::uint8_t>& pcm) {
  // The fields read below end at byte 16. The limit on the data leaves room for the headers in the
  // 32-bit chunk sizes.
  if (fmtBody.size() < 16 || data.size() > std::numeric_limits<std::uint32_t>::max() / 2)
    return false;
  const std::uint16_t tag = U16(fmtBody, 0);
  const int channels = U16(fmtBody, 2);
  // The cap keeps the rate positive once it is an int.
  const auto rate = static_cast<int>(std::min<std::uint32_t>(U32(fmtBody, 4), 1u << 30));
  const int bits = U16(fmtBody, 14);
  // Plain PCM of 8 or 16 bits is what a buffer plays: it keeps its format.
  if (tag == 1 && (bits == 8 || bits == 16)) {
    format = PcmFormat{channels, rate, bits};
    if (!format.Valid())
      return false;
    const std::size_t block = static_cast<std::size_t>(format.BlockAlign());
    // A partial block at the end is dropped: 1003 bytes of 16-bit stereo, at 4 bytes a block,
    // become 1000.
    pcm.assign(data.begin(),
               data.begin() + static_cast<std::ptrdiff_t>(data.size() / block * block));
    return true;
  }
  MemoryFile file;
  const std::size_t fmtPad = fmtBody.size() & 1;
  const std::size_t dataPad = data.size() & 1;
  // Padding counts in the RIFF size but not in a chunk's own size. A 16-byte format and 101 data
  // bytes give 4 + 8 + 16 + 8 + 101 + 1 = 138.
  PutTag(file.bytes, "RIFF",
         static_cast<std::uint32_t>(4 + 8 + fmtBody.size() + fmtPad + 8 + data.size() + dataPad));
  file.bytes.insert(file.bytes.end(), {'W', 'A', 'V', 'E'});
  PutTag(file.bytes, "fmt ", static_cast<std::uint32_t>(fmtBody.size()));
  file.bytes.insert(file.bytes.end(), fmtBody.begin(), fmtBody.end());
  if (fmtPad != 0)
    file.bytes.push_back(0);
  PutTag(file.bytes, "data", static_cast<std::uint32_t>(data.size()));
  file.bytes.insert(file.bytes.end(), data.begin(), data.end());
  if (dataPad != 0)
    file.bytes.push_back(0);

  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  // libsndfile keeps the pointer to file and calls back through it, so file must outlive sf.
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (sf == nullptr)
    return false;
  format = PcmFormat{info.channels, info.samplerate, 16};
  // The frame count comes from the decoded header, so it is bounded before it sizes the sample
  // buffer.
  bool ok = format.Valid() && info.frames >= 0 && info.frames < (sf_count_t{1} << 28);
  if (ok) {
    std::vector<short> samples(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_short(sf, samples.data(), info.frames);
    // Data that ends early shortens the sound to the frames really read; it does not fail the
    // conversion.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) *
                   static_cast<std::size_t>(info.channels));
    pcm.resize(samples.size() * 2);
    if (!pcm.empty())
      std::memcpy(pcm.data(), samples.data(), pcm.size());
  }
  sf_close(sf);
  return ok;
}

}  // namespace quill::platform
