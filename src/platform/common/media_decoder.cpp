/*
 * Opens a media file or a block of memory with FFmpeg and prepares what decoding needs: a demuxer,
 * up to one audio and one video decoder, and a resampler. Everything lives in one State object,
 * which OpenFile, OpenMemory and Rewind close before they run the shared Open. The output format
 * has to be set before that, since Open builds the resampler from it. One usable stream is enough
 * for success. ScanLength consumes the demuxer's packets and therefore ends with a rewind.
 */
#include "platform/common/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

#include "platform/common/media_decoder_state.h"

namespace quill::platform {
namespace {

// Sound beyond these is damage: a resampler set up for a rate of a billion frames a second, or
// hundreds of channels, takes gigabytes before it makes a sample.
constexpr int kMaxSampleRate = 384000;
constexpr int kMaxChannels = 8;
constexpr int kIoBufferBytes = 32 * 1024;
constexpr char kOnlyProtocol[] = "file";

}  // namespace

MediaDecoder::MediaDecoder() : state_(std::make_unique<State>()) {
  // Damaged data is expected (and handled); the library's reports of it would only be noise.
  av_log_set_level(AV_LOG_FATAL);
}

MediaDecoder::~MediaDecoder() = default;

void MediaDecoder::SetAudioOutput(int sampleRate, int channels) {
  // Requests outside the range are moved to its nearest end: 4000 becomes 8000 frames a second,
  // and 6 channels become 2.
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
  // A memory source must be read from its first byte again; the path or the bytes themselves are
  // kept from the earlier opening.
  state_->memory.position = 0;
  return Open();
}

namespace {

// Fills out only after every step has succeeded, so a stream that fails leaves its codec null,
// which is what HasAudio and HasVideo test.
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
  // A channel count of zero passes here; Open later gives such a stream a default layout of one
  // channel.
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

// Expects a closed state with its source already chosen. Until avformat_open_input succeeds, raw
// has no owner, so the early exits free it by hand; afterwards s.format owns it and raw is only an
// alias.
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
    // The callbacks receive a pointer to s.memory, so the state must stay at its address while the
    // file is open. The zero makes the context read-only.
    s.io.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, &s.memory, &MemorySource::Read,
                                  nullptr, &MemorySource::Seek));
    // The context takes over the buffer only when it is created, so on failure it is freed here.
    if (!s.io) {
      av_free(buffer);
      avformat_free_context(raw);
      return false;
    }
    raw->pb = s.io.get();
    // Tells the library that the I/O context is the caller's and not its own to close.
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  }
  // The path is a file's, never a URL, whatever it holds.
  s.guard.url = s.fromMemory ? std::string() : "file:" + s.path;
  // The library's opener must be saved before io_open is replaced, or it would be lost.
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
  // The results are ignored because either stream may be absent; the test below rejects the file
  // only when both are.
  OpenStream(raw, AVMEDIA_TYPE_AUDIO, s.audio);
  OpenStream(raw, AVMEDIA_TYPE_VIDEO, s.video);
  if (!s.audio.codec && !s.video.codec)
    return false;

  // The library counts in microseconds, so a start of 1,400,000 (1.4 s) becomes 14,000,000 units
  // of 100 ns.
  s.origin = raw->start_time == AV_NOPTS_VALUE
                 ? 0
                 : av_rescale_q(raw->start_time, AVRational{1, AV_TIME_BASE}, kMediaUnit);
  s.declaredDuration = raw->duration == AV_NOPTS_VALUE || raw->duration <= 0
                           ? -1
                           : av_rescale_q(raw->duration, AVRational{1, AV_TIME_BASE}, kMediaUnit);
  s.frameDuration = 0;
  if (s.video.codec) {
    AVStream* stream = raw->streams[s.video.index];
    // The average rate is preferred. At 30000/1001 frames a second a frame lasts 333,667 units;
    // with no usable rate, 25 a second is assumed, which gives 400,000.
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
    // A stream may state a channel count without saying which speakers they are, so the usual
    // layout for that count is used.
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
    // Ownership is taken before ok is examined, so a context that was allocated but failed to
    // initialize is still released.
    s.resampler.reset(swr);
    // DecodeNext compares each sound frame with these two values and drops those that differ.
    s.inFormat = c->sample_fmt;
    s.inChannels = in.nb_channels;
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    // Sound that cannot be resampled is given up, and the file still opens if it has pictures.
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
      // The delay is kept per stream in its own time base. With pts 9000 and dts 6000 it is 3000,
      // so a later packet with only dts 9600 is placed at 12600.
      if (p->pts != AV_NOPTS_VALUE && p->dts != AV_NOPTS_VALUE)
        delay[i] = p->pts - p->dts;
      const std::int64_t stamp = p->pts != AV_NOPTS_VALUE   ? p->pts
                                 : p->dts != AV_NOPTS_VALUE ? p->dts + delay[i]
                                                            : AV_NOPTS_VALUE;
      const MediaTime start = s.TimeOf(stamp, d->timeBase);
      if (start < 0)
        continue;
      MediaTime span = p->duration > 0 ? av_rescale_q(p->duration, d->timeBase, kMediaUnit) : 0;
      // A picture without a duration counts for one frame, while sound without one adds nothing.
      if (span <= 0 && d == &s.video)
        span = s.frameDuration;
      // Packets arrive in decoding order, so the last one read need not end last.
      length = std::max(length, start + span);
    }
    av_packet_unref(p);
  }
  // The decoder restarts at the first sample; if it cannot be reopened, the measured length is
  // dropped too.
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
  // The next sound time is negative until the first block is decoded, and that reads as 0.
  return std::max<MediaTime>(state_->audioNext, 0);
}

MediaTime MediaDecoder::VideoTime() const {
  return state_->videoTime;
}

MediaTime MediaDecoder::VideoFrameDuration() const {
  return state_->frameDuration;
}

}  // namespace quill::platform
