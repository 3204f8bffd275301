// What a media decoder holds between calls: the file or bytes it reads, FFmpeg's demuxer,
// decoders, resampler and scaler, and the times of what it gave last.
#pragma once

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/ffmpeg_handles.h"
#include "platform/common/ffmpeg_memory_source.h"
#include "platform/common/media_decoder.h"

namespace quill::platform {

inline constexpr AVRational kMediaUnit{1, 10'000'000};
// Pictures larger than this are refused before anything is allocated for them.
inline constexpr int kMaxVideoSide = 8192;

// The one file a decoder may open. Playlists, concatenation lists and references inside a
// container would have FFmpeg open more files or streams, named by the data; every open but the
// decoder's own is refused, and the protocols are limited to the file protocol besides.
struct OnlyTheFile {
  std::string url;
  int (*defaultOpen)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) = nullptr;

  static int Open(AVFormatContext* format, AVIOContext** pb, const char* url, int flags,
                  AVDictionary** options) {
    const auto* self = static_cast<const OnlyTheFile*>(format->opaque);
    if (self == nullptr || self->defaultOpen == nullptr || url == nullptr || self->url.empty() ||
        self->url != url)
      return AVERROR(EPERM);
    return self->defaultOpen(format, pb, url, flags, options);
  }
};

struct StreamDecoder {
  int index = -1;
  CodecHandle codec;
  AVRational timeBase{1, 1};
  bool ended = true;
  bool flushed = false;
};

struct MediaDecoder::HeldFrame {
  FrameHandle frame;
};

struct MediaDecoder::State {
  std::string path;
  OnlyTheFile guard;
  MemorySource memory;
  bool fromMemory = false;
  int outRate = 44100;
  int outChannels = 2;
  // What the resampler was set up to read; a decoded block of another shape is passed over.
  int inFormat = -1;
  int inChannels = 0;

  std::unique_ptr<AVIOContext, IoFreer> io;
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  StreamDecoder audio;
  StreamDecoder video;
  PacketHandle packet;
  FrameHandle frame;
  std::unique_ptr<SwrContext, SwrFreer> resampler;
  std::unique_ptr<SwsContext, SwsFreer> scaler;
  bool demuxEnded = false;
  // Times are counted from here (the container's start, in 100 ns).
  MediaTime origin = 0;
  MediaTime declaredDuration = -1;
  MediaTime frameDuration = 0;

  std::vector<std::int16_t> samples;
  MediaTime audioTime = 0;
  // Where the next block of sound starts: after the first block, by the count of samples out.
  MediaTime audioNext = -1;
  MediaTime videoTime = 0;

  void Close() {
    scaler.reset();
    resampler.reset();
    frame.reset();
    packet.reset();
    audio = {};
    video = {};
    format.reset();
    io.reset();
    demuxEnded = false;
    audioNext = -1;
    samples.clear();
  }

  MediaTime TimeOf(std::int64_t pts, AVRational base) const {
    if (pts == AV_NOPTS_VALUE)
      return -1;
    return av_rescale_q(pts, base, kMediaUnit) - origin;
  }
};

}  // namespace quill::platform
