// Decoding: the next block of sound or the next picture, pictures held apart from later
// decoding, and their scaling to the game's rows.
#include "platform/common/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/common/media_decoder_state.h"

namespace quill::platform {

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
