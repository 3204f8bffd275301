// One media file decoded with FFmpeg: its sound resampled to interleaved 16-bit PCM of a chosen
// rate and channel count, its pictures scaled to 24-bit blue-green-red rows. Times are 100 ns
// units from the file's first sample, whatever its container counts from.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media.h"

namespace quill::platform {

class MediaDecoder {
 public:
  enum class Output { Audio, Video, End };

  MediaDecoder();
  ~MediaDecoder();
  MediaDecoder(const MediaDecoder&) = delete;
  MediaDecoder& operator=(const MediaDecoder&) = delete;

  // The sound comes out at this rate and channel count (set before opening).
  void SetAudioOutput(int sampleRate, int channels);
  // False when the file cannot be read or holds no stream that can be decoded.
  bool OpenFile(const std::string& path);
  // The bytes must outlive the decoder.
  bool OpenMemory(std::span<const std::uint8_t> bytes);
  // Back to the first sample (the file is opened again).
  bool Rewind();

  bool HasAudio() const;
  bool HasVideo() const;
  int VideoWidth() const;
  int VideoHeight() const;
  // The length the container declares; -1 when it declares none. Containers estimate it (an
  // MPEG program stream from its bit rate), so it may be far from the streams' own length.
  MediaTime DeclaredDuration() const;
  // The streams' own length: the end of their last packet, found by reading every packet
  // without decoding; the file is then rewound. -1 when no packet carries a time.
  MediaTime ScanLength();

  // Decodes until one block of sound or one picture is ready, or the streams end. A damaged
  // stream counts as ended where it can no longer be decoded.
  Output DecodeNext();
  // The block of sound the last DecodeNext gave: interleaved samples and the time of the first.
  const std::vector<std::int16_t>& AudioSamples() const;
  MediaTime AudioTime() const;
  // The time the sound decoded so far reaches.
  MediaTime AudioEnd() const;
  // The picture the last DecodeNext gave, and its time and the time it is shown for.
  MediaTime VideoTime() const;
  MediaTime VideoFrameDuration() const;
  // Keeps the last picture apart from later decoding (it is referenced, not copied); false when
  // there is none.
  struct HeldFrame;
  std::shared_ptr<HeldFrame> HoldVideoFrame();
  // Converts a held picture to w×h top-down blue-green-red rows of stride bytes.
  bool ScaleFrame(const HeldFrame& frame, int w, int h, std::uint8_t* dst, std::size_t stride);

 private:
  struct State;
  bool Open();
  std::unique_ptr<State> state_;
};

}  // namespace quill::platform
