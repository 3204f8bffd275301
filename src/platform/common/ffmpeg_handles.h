// Owning handles of FFmpeg's objects, freed with the library's own calls.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace quill::platform {

// The library's call wants the pointer's address so that it can null it; here that is the
// parameter, a copy, and the unique_ptr looks after its own.
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Meant for a context opened as input. An I/O context that the program supplied itself is not
// freed with it and needs IoFreer.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct SwrFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct IoFreer {
  void operator()(AVIOContext* io) const {
    // avio_context_free leaves the buffer alone, so it goes first, by way of the context because
    // FFmpeg may have replaced the buffer it was given.
    if (io != nullptr)
      av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

using CodecHandle = std::unique_ptr<AVCodecContext, CodecFreer>;
using FrameHandle = std::unique_ptr<AVFrame, FrameFreer>;
using PacketHandle = std::unique_ptr<AVPacket, PacketFreer>;

}  // namespace quill::platform
