// The sound service: a device that mixes PCM sound buffers, and the conversion of WAVE data to
// PCM.
//
// A buffer holds PCM of one format (8-bit unsigned or 16-bit signed little-endian samples, one or
// more interleaved channels, any rate). A static buffer is written once and played; a streaming
// buffer is played looped while its owner writes new data behind the play cursor. Both kinds
// behave the same; the kind only says how the buffer is meant to be used.
//
// Contracts the engine relies on:
// - Positions are byte offsets into the buffer, always a multiple of the block alignment.
// - The play cursor of a buffer moves only while it plays. A non-looping buffer that plays out
//   stops by itself with its play cursor at its size (not 0); Play on a buffer whose cursor is at
//   its size starts again from 0. A looping buffer wraps to 0 at its end and plays on.
// - The write cursor is the first byte the device has not read yet: it equals the play cursor.
//   Bytes written at or after it (cyclically, up to the play cursor again) are heard.
// - Volume is in hundredths of a decibel, from -10000 (true silence, the buffer adds nothing) to
//   0 (the samples as they are); a value outside that range is refused and the volume stays.
// - Status is 0 when stopped, kStatusPlaying while playing, plus kStatusLooping for a looped
//   play. There is no lost buffer.
// - Sound goes on whatever window has the focus.
// - Every operation may be called from any thread; a buffer must not be used by two threads at
//   once unless its owner serialises them (the device itself is safe to mix while buffers are
//   written, played and stopped).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quill::platform {

struct PcmFormat {
  int channels = 2;
  int sampleRate = 44100;
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)

  int BlockAlign() const { return channels * bitsPerSample / 8; }
  int AverageBytesPerSecond() const { return BlockAlign() * sampleRate; }
  bool Valid() const {
    return channels >= 1 && channels <= 8 && sampleRate >= 1000 && sampleRate <= 384000 &&
           (bitsPerSample == 8 || bitsPerSample == 16);
  }
  bool operator==(const PcmFormat&) const = default;
};

enum class SoundBufferKind { Static, Streaming };

class SoundBuffer {
 public:
  static constexpr std::uint32_t kStatusPlaying = 1;
  static constexpr std::uint32_t kStatusLooping = 4;
  static constexpr int kMinVolume = -10000;
  static constexpr int kMaxVolume = 0;

  virtual ~SoundBuffer() = default;

  virtual const PcmFormat& Format() const = 0;
  // Bytes the buffer holds.
  virtual std::uint32_t Size() const = 0;
  // Copies count bytes to offset; a copy that runs past the end goes on at 0 (a ring). Bytes
  // beyond the buffer's size are dropped.
  virtual void Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) = 0;
  virtual void SetCurrentPosition(std::uint32_t offset) = 0;
  virtual void GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) const = 0;
  virtual void Play(bool looping) = 0;
  virtual void Stop() = 0;
  // False (volume unchanged) outside kMinVolume..kMaxVolume.
  virtual bool SetVolume(int hundredthsOfDecibel) = 0;
  virtual int Volume() const = 0;
  virtual std::uint32_t Status() const = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // A silent buffer of bytes bytes (rounded down to whole frames); null for a format the device
  // cannot take or an empty size. The buffer may outlive nothing: release it before the device.
  virtual std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, std::uint32_t bytes,
                                                    SoundBufferKind kind) = 0;
};

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Opens the output device on first call and returns it on every later one; null when the
  // system has none (the game then runs on without sound; the backend says so once).
  virtual SoundDevice* OpenDevice() = 0;
  // Converts the sample data of a WAVE file to PCM. fmtBody is the body of the file's "fmt "
  // chunk (format tag, channels, rate, average bytes, block alignment, bits, and what the format
  // adds), data the body of its "data" chunk. PCM data keeps its format (8-bit stays 8-bit);
  // other formats become 16-bit PCM of the same channels and rate. False when the format cannot
  // be read.
  virtual bool ConvertWave(std::span<const std::uint8_t> fmtBody,
                           std::span<const std::uint8_t> data, PcmFormat& format,
                           std::vector<std::uint8_t>& pcm) = 0;
};

}  // namespace quill::platform
