// One-shot clips: a scrambled Ogg Vorbis stream decoded whole, or a WAVE file converted to PCM,
// into a static buffer of its kind.
#include <algorithm>
#include <cstring>

#include "sound/clip_scramble.h"
#include "sound/sound.h"

namespace quill {

namespace {

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) |
         static_cast<std::uint32_t>(b[at + 3]) << 24;
}

bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

int Sound::DecodeOggClip(platform::PcmFormat& format) {
  OggDecoder decoder;
  if (!decoder.Open(clip))
    return 0;
  format = platform::PcmFormat{decoder.Channels(), decoder.Rate(), 16};
  if (!format.Valid())
    return 0;
  // The stream's own length only reserves room: the PCM is what the decoder gives.
  const std::int64_t expected =
      std::min<std::int64_t>(decoder.FramesTotal() * format.BlockAlign(), 64 << 20);
  pcm.clear();
  pcm.reserve(static_cast<std::size_t>(expected));
  std::size_t decoded = 0;
  for (;;) {
    pcm.resize(decoded + StreamChannel::kDecodeRequest);
    const long r = decoder.Read(pcm.data() + decoded, StreamChannel::kDecodeRequest);
    if (r == 0)
      break;
    if (r < 0) {
      pcm.clear();
      return 0;
    }
    decoded += static_cast<std::size_t>(r);
  }
  pcm.resize(decoded - decoded % static_cast<std::size_t>(format.BlockAlign()));
  return pcm.empty() ? 0 : 1;
}

int Sound::ReadWaveFormat(std::size_t& fmtSize) {
  const auto& b = clip.data;
  if (b.size() < 36 || !TagAt(b, 8, "WAVE") || !TagAt(b, 12, "fmt "))
    return 0;
  fmtSize = static_cast<std::size_t>(b[16] | b[17] << 8);
  // The fmt body must hold the basic fields and lie within the clip.
  return fmtSize >= 16 && 20 + fmtSize <= b.size() ? 1 : 0;
}

bool Sound::FindWaveData(std::size_t fmtSize, std::size_t& offset, std::size_t& size) {
  const auto& b = clip.data;
  // The chunks after fmt, walked by their sizes (with RIFF's pad byte after an odd one), so
  // that a "data" inside another chunk's body is never taken.
  std::uint64_t at = 20 + fmtSize + (fmtSize & 1);
  while (at + 8 <= b.size()) {
    const std::uint32_t length = U32At(b, static_cast<std::size_t>(at) + 4);
    if (TagAt(b, static_cast<std::size_t>(at), "data")) {
      offset = static_cast<std::size_t>(at) + 8;
      size = std::min<std::size_t>(length, b.size() - offset);
      return true;
    }
    at += 8 + std::uint64_t{length} + (length & 1);
  }
  return false;
}

int Sound::ConvertWaveToPcm(platform::PcmFormat& format) {
  std::size_t fmtSize = 0;
  std::size_t offset = 0;
  std::size_t size = 0;
  if (ReadWaveFormat(fmtSize) == 0 || !FindWaveData(fmtSize, offset, size))
    return 0;
  const std::span<const std::uint8_t> bytes(clip.data);
  pcm.clear();
  if (!service.ConvertWave(bytes.subspan(20, fmtSize), bytes.subspan(offset, size), format, pcm) ||
      pcm.empty()) {
    pcm.clear();
    return 0;
  }
  return 1;
}

void Sound::FillStaticBuffer(std::unique_ptr<platform::SoundBuffer>& slot,
                             const platform::PcmFormat& format) {
  if (device != nullptr) {
    slot = device->CreateBuffer(format, static_cast<std::uint32_t>(pcm.size()),
                                platform::SoundBufferKind::Static);
    if (slot != nullptr)
      slot->Write(0, pcm);
  }
  clip.Clear();
  pcm.clear();
  pcm.shrink_to_fit();
}

int Sound::LoadClip(int kind) {
  platform::PcmFormat format;
  int decoded = 0;
  if (HasMagicAt(clip.data, 0, kScrambledMagic)) {
    Unscramble(clip.data, 0);
    decoded = DecodeOggClip(format);
  } else {
    // A plain "OggS" clip is no WAVE file either and is refused here.
    decoded = ConvertWaveToPcm(format);
  }
  if (decoded == 0) {
    clip.Clear();
    pcm.clear();
    return 0;
  }
  // The previous buffer of the kind goes first, whatever the kind.
  std::unique_ptr<platform::SoundBuffer>* slot = nullptr;
  switch (kind) {
    case soundChannelVoice:
      StopVoice();
      FillStaticBuffer(voiceBuffer, format);
      // No buffer for the new voice: nothing holds the music down.
      if (voiceBuffer == nullptr)
        RestoreMusicAfterVoice();
      return 1;
    case soundChannelEffect:
      ReleaseSe();
      slot = &effectBuffer;
      break;
    case soundChannelEffect2:
      ReleaseSe2();
      slot = &effect2Buffer;
      break;
    case soundChannelBgVoice:
      ReleaseBgVoice();
      slot = &bgVoiceBuffer;
      break;
    default:
      clip.Clear();
      pcm.clear();
      return 0;
  }
  FillStaticBuffer(*slot, format);
  return 1;
}

}  // namespace quill
