/*
 * Generates test-pattern movies and sine-tone music through FFmpeg. A stream's Encoder goes
 * through a fixed order: OpenEncoder, codec settings, StartEncoder, and then WriteHeader once all
 * streams of the file exist. After that, Drain encodes each frame and hands its packets to the
 * muxer, and a null frame empties the encoder before the trailer is written. Encoder::next
 * supplies the frame times and also ends the write loops. The public functions set the error text
 * first and clear it only on success, so an early return already carries its message.
 */
#include "kit/media_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "platform/common/ffmpeg_handles.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace quill::kit {
namespace {

using platform::CodecHandle;
using platform::FrameHandle;
using platform::PacketHandle;

// Closes the file before freeing the context, because pb is reached through it. If WriteHeader
// never ran, pb is still null, which avio_closep accepts.
struct OutputCloser {
  void operator()(AVFormatContext* oc) const {
    if (oc == nullptr)
      return;
    if ((oc->oformat->flags & AVFMT_NOFILE) == 0)
      avio_closep(&oc->pb);
    avformat_free_context(oc);
  }
};

// The stream belongs to the format context and must not be used once that is freed; the codec and
// frame are held by this struct's own handles.
struct Encoder {
  CodecHandle codec;
  AVStream* stream = nullptr;
  FrameHandle frame;
  std::int64_t next = 0;  // pts of the next frame, in the codec's time base
};

// Sends one frame, or null to begin flushing, then collects packets until the encoder wants more
// input (EAGAIN) or is empty (EOF). One frame may yield no packet or several. The packet can be
// reused because av_interleaved_write_frame takes over its reference and leaves it blank.
bool Drain(Encoder& e, AVFormatContext* oc, AVPacket* packet, const AVFrame* frame) {
  if (avcodec_send_frame(e.codec.get(), frame) < 0)
    return false;
  for (;;) {
    const int r = avcodec_receive_packet(e.codec.get(), packet);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
      return true;
    if (r < 0)
      return false;
    // The muxer may have changed the stream's time base while writing the header. With a 1/90000
    // base, for example, pts 2 at 25 fps becomes 7200.
    av_packet_rescale_ts(packet, e.codec->time_base, e.stream->time_base);
    packet->stream_index = e.stream->index;
    if (av_interleaved_write_frame(oc, packet) < 0)
      return false;
  }
}

// Codec fields have to be set between this call and StartEncoder, which opens the codec with them.
bool OpenEncoder(Encoder& e, AVFormatContext* oc, const AVCodec* codec) {
  if (codec == nullptr)
    return false;
  e.stream = avformat_new_stream(oc, nullptr);
  if (e.stream == nullptr)
    return false;
  e.codec.reset(avcodec_alloc_context3(codec));
  return e.codec != nullptr;
}

bool StartEncoder(Encoder& e, AVFormatContext* oc) {
  // This flag must be set before opening: such containers keep the codec's setup data in their own
  // header. The parameters are copied after opening, when that data exists.
  if ((oc->oformat->flags & AVFMT_GLOBALHEADER) != 0)
    e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec.get(), e.codec->codec, nullptr) < 0)
    return false;
  if (avcodec_parameters_from_context(e.stream->codecpar, e.codec.get()) < 0)
    return false;
  e.stream->time_base = e.codec->time_base;
  e.frame.reset(av_frame_alloc());
  return e.frame != nullptr;
}

bool SetUpAudio(Encoder& e, const AVCodec* codec, int rate, int channels) {
  AVCodecContext* c = e.codec.get();
  c->sample_rate = rate;
  av_channel_layout_default(&c->ch_layout, channels);
  // One tick per sample, so an audio pts is simply a count of samples.
  c->time_base = AVRational{1, rate};
  c->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  c->bit_rate = channels * 64000;
  // Lets FFmpeg's built-in Vorbis encoder open, as it is marked experimental.
  c->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  return true;
}

// Fills the audio frame with the next samples of a sine tone and gives it its time.
bool NextToneFrame(Encoder& e, int toneHz, int amplitude, int count) {
  AVCodecContext* c = e.codec.get();
  AVFrame* f = e.frame.get();
  // Clears the fields along with the old buffer, so format, rate, count and layout must be set
  // again before av_frame_get_buffer can size a new one.
  av_frame_unref(f);
  f->format = c->sample_fmt;
  f->sample_rate = c->sample_rate;
  f->nb_samples = count;
  if (av_channel_layout_copy(&f->ch_layout, &c->ch_layout) < 0 || av_frame_get_buffer(f, 0) < 0)
    return false;
  const int channels = c->ch_layout.nb_channels;
  for (int i = 0; i < count; ++i) {
    // Time runs from the start of the stream, not of the frame, so the sine continues without a
    // jump between frames.
    const double t = static_cast<double>(e.next + i) / c->sample_rate;
    // The amplitude is in 16-bit units: 8000 becomes a peak of about 0.244, and the 16-bit cases
    // scale that back to 8000.
    const double v = amplitude * std::sin(2 * std::numbers::pi * toneHz * t) / 32768.0;
    for (int ch = 0; ch < channels; ++ch) {
      // Packed formats interleave the channels in one plane, so in stereo sample 5 of channel 1 is
      // at index 11. Planar formats (the ones ending in P) have one plane per channel.
      switch (c->sample_fmt) {
        case AV_SAMPLE_FMT_S16:
          reinterpret_cast<std::int16_t*>(f->data[0])[i * channels + ch] =
              static_cast<std::int16_t>(std::lround(v * 32767));
          break;
        case AV_SAMPLE_FMT_S16P:
          reinterpret_cast<std::int16_t*>(f->data[ch])[i] =
              static_cast<std::int16_t>(std::lround(v * 32767));
          break;
        case AV_SAMPLE_FMT_FLT:
          reinterpret_cast<float*>(f->data[0])[i * channels + ch] = static_cast<float>(v);
          break;
        case AV_SAMPLE_FMT_FLTP:
          reinterpret_cast<float*>(f->data[ch])[i] = static_cast<float>(v);
          break;
        default:
          return false;
      }
    }
  }
  f->pts = e.next;
  e.next += count;
  return true;
}

// Encoders that accept any number of samples, such as PCM, report a frame size of 0 and get chunks
// of 1024.
int AudioFrameSize(const AVCodecContext* c) {
  return c->frame_size > 0 ? c->frame_size : 1024;
}

std::unique_ptr<AVFormatContext, OutputCloser> OpenOutput(const std::string& path,
                                                          const char* format) {
  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, format, path.c_str()) < 0)
    return nullptr;
  return std::unique_ptr<AVFormatContext, OutputCloser>(oc);
}

// All streams must be added and started by now, since the header describes them.
bool WriteHeader(AVFormatContext* oc, const std::string& path) {
  if ((oc->oformat->flags & AVFMT_NOFILE) == 0 &&
      avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
    return false;
  return avformat_write_header(oc, nullptr) >= 0;
}

void FillMovieFrame(AVFrame* f, int index, int frames) {
  // Luma: a gradient with a bright bar that moves one step per frame; chroma changes with the
  // frame so colours differ as well.
  const int w = f->width, h = f->height;
  // For width 320 and 10 frames, frame 3 puts the bar at 96 and the last frame at 288. The bar is
  // 40 wide, so there the right edge cuts it off.
  const int bar = frames > 0 ? index * w / frames : 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inBar = x >= bar && x < bar + std::max(w / 8, 1);
      // The gradient stays within 16 to 143, so the bar at 235 always stands out.
      f->data[0][y * f->linesize[0] + x] =
          static_cast<std::uint8_t>(inBar ? 235 : 16 + (x + y) * 128 / (w + h));
    }
  }
  // In YUV420P the chroma planes have half the width and height, which is why WriteMovie accepts
  // only even sizes.
  for (int y = 0; y < h / 2; ++y) {
    for (int x = 0; x < w / 2; ++x) {
      f->data[1][y * f->linesize[1] + x] = static_cast<std::uint8_t>(64 + (index * 37) % 128);
      f->data[2][y * f->linesize[2] + x] = static_cast<std::uint8_t>(192 - (index * 23) % 128);
    }
  }
}

}  // namespace

bool WriteMovie(const std::string& path, const MovieSpec& spec, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);
  error = path + ": cannot write the movie";
  if (spec.width < 16 || spec.height < 16 || spec.width % 2 != 0 || spec.height % 2 != 0 ||
      spec.frames < 1 || spec.fps < 1)
    return false;
  auto oc = OpenOutput(path, "mpeg");
  if (!oc)
    return false;
  Encoder video;
  if (!OpenEncoder(video, oc.get(), avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO)))
    return false;
  AVCodecContext* vc = video.codec.get();
  vc->width = spec.width;
  vc->height = spec.height;
  vc->time_base = AVRational{1, spec.fps};
  vc->framerate = AVRational{spec.fps, 1};
  vc->pix_fmt = AV_PIX_FMT_YUV420P;
  vc->gop_size = 12;
  vc->max_b_frames = 0;
  // A quarter of a bit per pixel: 320x240 at 24 fps gives 460800 bits per second.
  vc->bit_rate = static_cast<std::int64_t>(spec.width) * spec.height * spec.fps / 4;
  if (!StartEncoder(video, oc.get()))
    return false;
  Encoder audio;
  const bool withSound = spec.toneHz > 0;
  if (withSound) {
    const AVCodec* mp2 = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!OpenEncoder(audio, oc.get(), mp2) || !SetUpAudio(audio, mp2, 44100, 2) ||
        !StartEncoder(audio, oc.get()))
      return false;
  }
  if (!WriteHeader(oc.get(), path))
    return false;
  PacketHandle packet(av_packet_alloc());
  AVFrame* vf = video.frame.get();
  vf->format = vc->pix_fmt;
  vf->width = vc->width;
  vf->height = vc->height;
  if (!packet || av_frame_get_buffer(vf, 0) < 0)
    return false;
  // The tone is as long as the picture: 50 frames at 25 fps need 88200 samples.
  const std::int64_t audioSamples =
      withSound ? static_cast<std::int64_t>(spec.frames) * 44100 / spec.fps : 0;
  while (video.next < spec.frames || (withSound && audio.next < audioSamples)) {
    // Whichever stream is behind in time writes next.
    const bool videoNext =
        video.next < spec.frames &&
        (!withSound || audio.next >= audioSamples || video.next * 44100 <= audio.next * spec.fps);
    if (videoNext) {
      // The encoder may still hold a reference to the previous picture; in that case this gives
      // the frame a buffer of its own before it is redrawn.
      if (av_frame_make_writable(vf) < 0)
        return false;
      FillMovieFrame(vf, static_cast<int>(video.next), spec.frames);
      vf->pts = video.next++;
      if (!Drain(video, oc.get(), packet.get(), vf))
        return false;
    } else {
      // Padding can carry audio.next past audioSamples: 88200 samples in frames of 1152 take 77
      // frames, or 88704 samples. The loop tests therefore compare by order, not equality.
      const int count = static_cast<int>(
          std::min<std::int64_t>(AudioFrameSize(audio.codec.get()), audioSamples - audio.next));
      // A fixed-size encoder takes only whole frames: the last is padded with the tone.
      const int size = (audio.codec->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) != 0
                           ? count
                           : AudioFrameSize(audio.codec.get());
      if (!NextToneFrame(audio, spec.toneHz, 8000, size) ||
          !Drain(audio, oc.get(), packet.get(), audio.frame.get()))
        return false;
    }
  }
  // Encoders may hold back packets, so both are flushed before the trailer closes the file.
  if (!Drain(video, oc.get(), packet.get(), nullptr) ||
      (withSound && !Drain(audio, oc.get(), packet.get(), nullptr)))
    return false;
  if (av_write_trailer(oc.get()) < 0)
    return false;
  error.clear();
  return true;
}

bool WriteMusic(const std::string& path, const MusicSpec& spec, std::string& error) {
  av_log_set_level(AV_LOG_ERROR);
  error = path + ": cannot write the music file";
  const bool ogg = spec.format == MusicSpec::Format::OggVorbis;
  if (spec.milliseconds < 1 || spec.channels < 1 || spec.channels > 2)
    return false;
  auto oc = OpenOutput(path, ogg ? "ogg" : "wav");
  if (!oc)
    return false;
  const AVCodec* codec =
      ogg ? avcodec_find_encoder_by_name("libvorbis") : avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  // libvorbis is preferred; without it, whichever Vorbis encoder FFmpeg has registered is used.
  if (ogg && codec == nullptr)
    codec = avcodec_find_encoder(AV_CODEC_ID_VORBIS);
  Encoder audio;
  if (!OpenEncoder(audio, oc.get(), codec) ||
      !SetUpAudio(audio, codec, spec.sampleRate, spec.channels) || !StartEncoder(audio, oc.get()))
    return false;
  if (!WriteHeader(oc.get(), path))
    return false;
  PacketHandle packet(av_packet_alloc());
  if (!packet)
    return false;
  // Multiplied in 64 bits, since 60000 ms at 44100 Hz already exceeds a 32-bit int before the
  // division.
  const std::int64_t total = static_cast<std::int64_t>(spec.milliseconds) * spec.sampleRate / 1000;
  while (audio.next < total) {
    const int count = static_cast<int>(
        std::min<std::int64_t>(AudioFrameSize(audio.codec.get()), total - audio.next));
    if (!NextToneFrame(audio, spec.toneHz, spec.amplitude, count) ||
        !Drain(audio, oc.get(), packet.get(), audio.frame.get()))
      return false;
  }
  if (!Drain(audio, oc.get(), packet.get(), nullptr) || av_write_trailer(oc.get()) < 0)
    return false;
  error.clear();
  return true;
}

}  // namespace quill::kit
