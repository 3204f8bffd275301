#include "platform/common/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "platform/common/ffmpeg_handles.h"

namespace quill::platform {
namespace {

constexpr AVRational kMediaUnit{1, 10'000'000};
// Pictures larger than this are refused before anything is allocated for them.
constexpr int kMaxVideoSide = 8192;
// Sound beyond these is damage: a resampler set up for a rate of a billion frames a second, or
// hundreds of channels, takes gigabytes before it makes a sample.
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 8;
constexpr int kIoBufferBytes = 32 * 1024;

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
    if (io != nullptr)
      av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

// The bytes of a file held in memory, read through FFmpeg's I/O callbacks.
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
    if (offset > size || offset < -size)
      return -1;
    const std::int64_t target = base + offset;
    if (target < 0 || target > size)
      return -1;
    s->position = target;
    return target;
  }
};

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
constexpr char kOnlyProtocol[] = "file";

struct StreamDecoder {
  int index = -1;
  CodecHandle codec;
  AVRational timeBase{1, 1};
  bool ended = true;
  bool flushed = false;
};

}  // namespace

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

MediaDecoder::MediaDecoder() : state_(std::make_unique<State>()) {
  // Damaged data is expected (and handled); the library's reports of it would only be noise.
  av_log_set_level(AV_LOG_FATAL);
}

MediaDecoder::~MediaDecoder() = default;

void MediaDecoder::SetAudioOutput(int sampleRate, int channels) {
  state_->outRate = std::clamp(sampleRate, 8000, 192000);
  state_->outChannels = std::clamp(channels, 1, 2);
}

bool MediaDecoder::OpenFile(const std::string& path) {
  state_->Close();
  state_->path = path;
  state_->fromMemory = false;
  return Open();
}

bool MediaDecoder::OpenMemory(std::span<const std::uint8_t> bytes) {
  state_->Close();
  state_->memory = {bytes, 0};
  state_->fromMemory = true;
  return Open();
}

bool MediaDecoder::Rewind() {
  state_->Close();
  state_->memory.position = 0;
  return Open();
}

namespace {

bool OpenStream(AVFormatContext* format, AVMediaType type, StreamDecoder& out) {
  const int index = av_find_best_stream(format, type, -1, -1, nullptr, 0);
  if (index < 0)
    return false;
  AVStream* stream = format->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr)
    return false;
  if (type == AVMEDIA_TYPE_VIDEO &&
      (stream->codecpar->width <= 0 || stream->codecpar->height <= 0 ||
       stream->codecpar->width > kMaxVideoSide || stream->codecpar->height > kMaxVideoSide))
    return false;
  if (type == AVMEDIA_TYPE_AUDIO &&
      (stream->codecpar->sample_rate <= 0 || stream->codecpar->sample_rate > kMaxSampleRate ||
       stream->codecpar->ch_layout.nb_channels > kMaxChannels))
    return false;
  CodecHandle context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
    return false;
  // One thread: decoding runs inside the game's pass, and results stay the same run to run.
  context->thread_count = 1;
  if (avcodec_open2(context.get(), codec, nullptr) < 0)
    return false;
  out.index = index;
  out.codec = std::move(context);
  out.timeBase = stream->time_base;
  out.ended = false;
  return true;
}

}  // namespace

bool MediaDecoder::Open() {
  State& s = *state_;
  AVFormatContext* raw = avformat_alloc_context();
  if (raw == nullptr)
    return false;
  if (s.fromMemory) {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (buffer == nullptr) {
      avformat_free_context(raw);
      return false;
    }
    s.io.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, &s.memory, &MemorySource::Read,
                                  nullptr, &MemorySource::Seek));
    if (!s.io) {
      av_free(buffer);
      avformat_free_context(raw);
      return false;
    }
    raw->pb = s.io.get();
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  }
  // The path is a file's, never a URL, whatever it holds.
  s.guard.url = s.fromMemory ? std::string() : "file:" + s.path;
  s.guard.defaultOpen = raw->io_open;
  raw->opaque = &s.guard;
  raw->io_open = &OnlyTheFile::Open;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", kOnlyProtocol, 0);
  // On failure avformat_open_input frees the context itself.
  const int opened =
      avformat_open_input(&raw, s.fromMemory ? nullptr : s.guard.url.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0)
    return false;
  s.format.reset(raw);
  if (avformat_find_stream_info(raw, nullptr) < 0)
    return false;
  OpenStream(raw, AVMEDIA_TYPE_AUDIO, s.audio);
  OpenStream(raw, AVMEDIA_TYPE_VIDEO, s.video);
  if (!s.audio.codec && !s.video.codec)
    return false;

  s.origin = raw->start_time == AV_NOPTS_VALUE
                 ? 0
                 : av_rescale_q(raw->start_time, AVRational{1, AV_TIME_BASE}, kMediaUnit);
  s.declaredDuration = raw->duration == AV_NOPTS_VALUE || raw->duration <= 0
                           ? -1
                           : av_rescale_q(raw->duration, AVRational{1, AV_TIME_BASE}, kMediaUnit);
  s.frameDuration = 0;
  if (s.video.codec) {
    AVStream* stream = raw->streams[s.video.index];
    AVRational rate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
      s.frameDuration = av_rescale_q(1, av_inv_q(rate), kMediaUnit);
    if (s.frameDuration <= 0)
      s.frameDuration = kMediaUnitsPerSecond / 25;
  }
  if (s.audio.codec) {
    AVCodecContext* c = s.audio.codec.get();
    AVChannelLayout in{};
    if (c->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || c->ch_layout.nb_channels <= 0)
      av_channel_layout_default(&in, std::max(c->ch_layout.nb_channels, 1));
    else
      av_channel_layout_copy(&in, &c->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, s.outChannels);
    SwrContext* swr = nullptr;
    const bool ok = c->sample_rate > 0 &&
                    swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, s.outRate, &in,
                                        c->sample_fmt, c->sample_rate, 0, nullptr) >= 0 &&
                    swr_init(swr) >= 0;
    s.resampler.reset(swr);
    s.inFormat = c->sample_fmt;
    s.inChannels = in.nb_channels;
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (!ok) {
      s.resampler.reset();
      s.audio = {};
      if (!s.video.codec)
        return false;
    }
  }
  s.packet.reset(av_packet_alloc());
  s.frame.reset(av_frame_alloc());
  return s.packet && s.frame;
}

bool MediaDecoder::HasAudio() const {
  return state_->audio.codec != nullptr;
}

bool MediaDecoder::HasVideo() const {
  return state_->video.codec != nullptr;
}

int MediaDecoder::VideoWidth() const {
  return state_->video.codec ? state_->video.codec->width : 0;
}

int MediaDecoder::VideoHeight() const {
  return state_->video.codec ? state_->video.codec->height : 0;
}

MediaTime MediaDecoder::DeclaredDuration() const {
  return state_->declaredDuration;
}

MediaTime MediaDecoder::ScanLength() {
  State& s = *state_;
  if (!s.format || !s.packet)
    return -1;
  MediaTime length = -1;
  // A packet that carries only its decoding time is shown as far after it as the last packet
  // with both times was (the reordering delay).
  std::int64_t delay[2] = {0, 0};
  while (av_read_frame(s.format.get(), s.packet.get()) >= 0) {
    AVPacket* p = s.packet.get();
    for (int i = 0; i < 2; ++i) {
      const StreamDecoder* d = i == 0 ? &s.audio : &s.video;
      if (!d->codec || p->stream_index != d->index)
        continue;
      if (p->pts != AV_NOPTS_VALUE && p->dts != AV_NOPTS_VALUE)
        delay[i] = p->pts - p->dts;
      const std::int64_t stamp = p->pts != AV_NOPTS_VALUE   ? p->pts
                                 : p->dts != AV_NOPTS_VALUE ? p->dts + delay[i]
                                                            : AV_NOPTS_VALUE;
      const MediaTime start = s.TimeOf(stamp, d->timeBase);
      if (start < 0)
        continue;
      MediaTime span = p->duration > 0 ? av_rescale_q(p->duration, d->timeBase, kMediaUnit) : 0;
      if (span <= 0 && d == &s.video)
        span = s.frameDuration;
      length = std::max(length, start + span);
    }
    av_packet_unref(p);
  }
  if (!Rewind())
    return -1;
  return length;
}

const std::vector<std::int16_t>& MediaDecoder::AudioSamples() const {
  return state_->samples;
}

MediaTime MediaDecoder::AudioTime() const {
  return state_->audioTime;
}

MediaTime MediaDecoder::AudioEnd() const {
  return std::max<MediaTime>(state_->audioNext, 0);
}

MediaTime MediaDecoder::VideoTime() const {
  return state_->videoTime;
}

MediaTime MediaDecoder::VideoFrameDuration() const {
  return state_->frameDuration;
}

MediaDecoder::Output MediaDecoder::DecodeNext() {
  State& s = *state_;
  if (!s.format || !s.frame)
    return Output::End;
  for (;;) {
    // Whatever the decoders hold comes out first.
    for (StreamDecoder* d : {&s.audio, &s.video}) {
      if (d->ended || !d->codec)
        continue;
      const int r = avcodec_receive_frame(d->codec.get(), s.frame.get());
      if (r == AVERROR(EAGAIN))
        continue;
      if (r < 0) {
        d->ended = true;
        continue;
      }
      AVFrame* f = s.frame.get();
      if (d == &s.video) {
        if (f->width <= 0 || f->height <= 0 || f->width > kMaxVideoSide ||
            f->height > kMaxVideoSide) {
          av_frame_unref(f);
          continue;
        }
        const MediaTime t = s.TimeOf(f->best_effort_timestamp, d->timeBase);
        s.videoTime = t >= 0 ? t : s.videoTime + s.frameDuration;
        return Output::Video;
      }
      // Sound: resampled into one block.
      // A damaged stream may decode blocks of another format or channel count than it declared;
      // the resampler would read planes the block does not have.
      if (f->nb_samples <= 0 || !s.resampler || f->format != s.inFormat ||
          f->ch_layout.nb_channels != s.inChannels || f->extended_data == nullptr) {
        av_frame_unref(f);
        continue;
      }
      const int room = swr_get_out_samples(s.resampler.get(), f->nb_samples);
      if (room <= 0) {
        av_frame_unref(f);
        continue;
      }
      s.samples.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(s.outChannels));
      std::uint8_t* out[] = {reinterpret_cast<std::uint8_t*>(s.samples.data())};
      const int got =
          swr_convert(s.resampler.get(), out, room,
                      const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
      const MediaTime t = s.TimeOf(f->best_effort_timestamp, d->timeBase);
      av_frame_unref(f);
      if (got <= 0)
        continue;
      s.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(s.outChannels));
      // The first block starts at its own time; later ones follow on without gaps, so the
      // sound written out stays one continuous stream.
      if (s.audioNext < 0)
        s.audioNext = std::max<MediaTime>(t, 0);
      s.audioTime = s.audioNext;
      s.audioNext += av_rescale(got, kMediaUnitsPerSecond, s.outRate);
      return Output::Audio;
    }
    if ((s.audio.ended || !s.audio.codec) && (s.video.ended || !s.video.codec))
      return Output::End;
    if (s.demuxEnded) {
      // Everything was sent: the decoders give what they still hold, then report their end.
      bool flushed = false;
      for (StreamDecoder* d : {&s.audio, &s.video}) {
        if (d->codec && !d->ended && !d->flushed) {
          if (avcodec_send_packet(d->codec.get(), nullptr) < 0)
            d->ended = true;
          d->flushed = true;
          flushed = true;
        }
      }
      if (!flushed) {
        s.audio.ended = s.video.ended = true;
        return Output::End;
      }
      continue;
    }
    const int r = av_read_frame(s.format.get(), s.packet.get());
    if (r < 0) {
      s.demuxEnded = true;
      continue;
    }
    AVPacket* p = s.packet.get();
    for (StreamDecoder* d : {&s.audio, &s.video}) {
      if (d->codec && !d->ended && p->stream_index == d->index) {
        const int sent = avcodec_send_packet(d->codec.get(), p);
        // Damaged packets are passed over; a decoder that refuses input for good has ended.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
          d->ended = true;
      }
    }
    av_packet_unref(p);
  }
}

std::shared_ptr<MediaDecoder::HeldFrame> MediaDecoder::HoldVideoFrame() {
  State& s = *state_;
  if (!s.frame || s.frame->width <= 0 || s.frame->data[0] == nullptr)
    return nullptr;
  auto held = std::make_shared<HeldFrame>();
  held->frame.reset(av_frame_alloc());
  if (!held->frame)
    return nullptr;
  av_frame_move_ref(held->frame.get(), s.frame.get());
  return held;
}

bool MediaDecoder::ScaleFrame(const HeldFrame& held, int w, int h, std::uint8_t* dst,
                              std::size_t stride) {
  const AVFrame* f = held.frame.get();
  if (f == nullptr || w <= 0 || h <= 0 || dst == nullptr)
    return false;
  State& s = *state_;
  s.scaler.reset(sws_getCachedContext(s.scaler.release(), f->width, f->height,
                                      static_cast<AVPixelFormat>(f->format), w, h, AV_PIX_FMT_BGR24,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!s.scaler)
    return false;
  std::uint8_t* planes[] = {dst};
  const int strides[] = {static_cast<int>(stride)};
  return sws_scale(s.scaler.get(), f->data, f->linesize, 0, f->height, planes, strides) == h;
}

}  // namespace quill::platform
