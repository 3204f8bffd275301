/*
 * Mixes sound buffers in software: each MixerBuffer enters its Voice in the list of the Core it
 * shares with the mixer, and Mix walks that list, adds the playing voices into 32-bit sums and
 * clamps these into the output. Playing, stopping, seeking, writing and volume changes take the
 * Core's mutex, which Mix holds from start to end, so they fall between two mixes. Buffers own the
 * Core jointly with the mixer, so a buffer may outlive it.
 */
#include "platform/common/software_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill::platform {

namespace {

// 1.0 in 32.32 fixed point; a step of exactly this selects the run without interpolation in
// MixVoice.
constexpr std::uint64_t kUnitStep = std::uint64_t{1} << 32;

// Once listed in the Core, the changing fields are guarded by its mutex; format, frames and block
// stay as created, so Size and Format read them without the lock.
struct Voice {
  PcmFormat format;
  SoundBufferKind kind = SoundBufferKind::Static;
  std::vector<std::uint8_t> data;
  // At least 1 for voices made by CreateBuffer; the modulo by the end position in MixVoice depends
  // on it.
  std::uint32_t frames = 0;
  std::uint32_t block = 0;
  // Frame position in 32.32 fixed point, and the step per output frame.
  std::uint64_t position = 0;
  std::uint64_t step = kUnitStep;
  int volume = 0;
  std::int32_t gain = 65536;
  bool playing = false;
  bool looping = false;
};

// One frame of a buffer as a left and right sample of 16 bits.
template <int Bits, int Channels>
inline void ReadFrame(const std::uint8_t* data, std::uint32_t frame, std::uint32_t block,
                      std::int32_t& l, std::int32_t& r) {
  const std::uint8_t* p = data + std::size_t{frame} * block;
  if constexpr (Bits == 16) {
    std::int16_t s[2];
    std::memcpy(&s[0], p, 2);
    if constexpr (Channels == 1) {
      l = r = s[0];
    } else {
      std::memcpy(&s[1], p + 2, 2);
      l = s[0];
      r = s[1];
    }
  } else {
    if constexpr (Channels == 1) {
      // Unsigned 8-bit samples are centred on 128: 0 gives -32768, 128 gives 0 and 255 gives
      // 32512.
      l = r = (static_cast<std::int32_t>(p[0]) - 128) * 256;
    } else {
      l = (static_cast<std::int32_t>(p[0]) - 128) * 256;
      r = (static_cast<std::int32_t>(p[1]) - 128) * 256;
    }
  }
}

// Adds the voice's next frames to acc; returns false when a non-looping voice played out.
template <int Bits, int Channels>
void MixVoice(Voice& v, std::int32_t* acc, std::size_t frames) {
  const std::uint64_t end = std::uint64_t{v.frames} << 32;
  const std::int32_t gain = v.gain;
  const std::uint8_t* data = v.data.data();
  std::size_t i = 0;
  while (i < frames) {
    if (v.position >= end) {
      if (!v.looping) {
        // Parked exactly at the end, so the cursor reads as the buffer's size and the next Play
        // rewinds. The rest of acc stays untouched, which is silence from this voice.
        v.position = end;
        v.playing = false;
        return;
      }
      // The modulo keeps the overshoot, so a loop does not drift: in a buffer of 100 frames,
      // position 100.5 becomes 0.5. It also copes with a step longer than the whole buffer.
      v.position %= end;
    }
    if (v.step == kUnitStep) {
      // The frames up to the buffer's end in one straight run.
      const auto frame = static_cast<std::uint32_t>(v.position >> 32);
      // With 10 frames in the buffer, position 8 and 6 frames wanted, the run is 2; the next pass
      // wraps a looping voice and reads the other 4.
      const std::size_t run = std::min<std::size_t>(frames - i, v.frames - frame);
      std::int32_t* out = acc + 2 * i;
      for (std::size_t k = 0; k < run; ++k) {
        std::int32_t l, r;
        ReadFrame<Bits, Channels>(data, frame + static_cast<std::uint32_t>(k), v.block, l, r);
        // The product just fits 32 bits: GainOf gives at most 65536, and -32768 × 65536 is exactly
        // the smallest 32-bit value.
        out[2 * k] += (l * gain) >> 16;
        out[2 * k + 1] += (r * gain) >> 16;
      }
      i += run;
      v.position += std::uint64_t{run} << 32;
      continue;
    }
    const auto frame = static_cast<std::uint32_t>(v.position >> 32);
    const auto frac = static_cast<std::int32_t>((v.position >> 16) & 0xFFFF);
    std::int32_t l, r;
    ReadFrame<Bits, Channels>(data, frame, v.block, l, r);
    // Linear interpolation: from 0 to 1000 with frac 16384 (a quarter) gives 250. On a whole frame
    // the neighbour is not needed.
    if (frac != 0) {
      std::uint32_t next = frame + 1;
      // A looping voice blends its last frame into its first, so the seam is smooth; otherwise the
      // last frame is held.
      if (next >= v.frames)
        next = v.looping ? 0 : frame;
      std::int32_t l1, r1;
      ReadFrame<Bits, Channels>(data, next, v.block, l1, r1);
      // The step between full-scale samples times the fraction needs more than 32 bits.
      l += static_cast<std::int32_t>((std::int64_t{l1 - l} * frac) >> 16);
      r += static_cast<std::int32_t>((std::int64_t{r1 - r} * frac) >> 16);
    }
    acc[2 * i] += (l * gain) >> 16;
    acc[2 * i + 1] += (r * gain) >> 16;
    ++i;
    v.position += v.step;
  }
  // A looping buffer that ends this mix exactly at its end stands at its start.
  if (v.looping && v.position >= end)
    v.position %= end;
}

// Choosing the reader here keeps format tests out of the inner loops. Any depth but 16 is read as
// 8-bit, and any channel count but 1 as stereo.
void MixOne(Voice& v, std::int32_t* acc, std::size_t frames) {
  const bool mono = v.format.channels == 1;
  if (v.format.bitsPerSample == 16) {
    mono ? MixVoice<16, 1>(v, acc, frames) : MixVoice<16, 2>(v, acc, frames);
  } else {
    mono ? MixVoice<8, 1>(v, acc, frames) : MixVoice<8, 2>(v, acc, frames);
  }
}

}  // namespace

struct SoftwareMixer::Core {
  int outputRate = 44100;
  std::mutex mutex;
  // Pointers into the live MixerBuffers, which add and remove themselves; the list owns nothing.
  std::vector<Voice*> voices;
  // Kept between mixes so that its memory is reused.
  std::vector<std::int32_t> accumulator;
};

namespace {

class MixerBuffer final : public SoundBuffer {
 public:
  MixerBuffer(std::shared_ptr<SoftwareMixer::Core> core, Voice voice)
      : core_(std::move(core)), voice_(std::move(voice)) {
    std::lock_guard lock(core_->mutex);
    core_->voices.push_back(&voice_);
  }
  // Taking the lock waits for a running Mix, so the voice's memory is not freed while it is being
  // read.
  ~MixerBuffer() override {
    std::lock_guard lock(core_->mutex);
    std::erase(core_->voices, &voice_);
  }
  // The Core's list holds the address of voice_, so a buffer must stay the object it was built as.
  MixerBuffer(const MixerBuffer&) = delete;
  MixerBuffer& operator=(const MixerBuffer&) = delete;

  const PcmFormat& Format() const override { return voice_.format; }
  std::uint32_t Size() const override { return voice_.frames * voice_.block; }

  // Writes as into a ring: with size 1000, 300 bytes at offset 900 put 100 at the end and 200 at
  // the start. Input longer than the buffer is cut to its size.
  void Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override {
    const std::uint32_t size = Size();
    if (size == 0 || bytes.empty())
      return;
    std::lock_guard lock(core_->mutex);
    std::size_t count = std::min<std::size_t>(bytes.size(), size);
    std::size_t at = offset % size;
    const std::uint8_t* from = bytes.data();
    while (count > 0) {
      const std::size_t run = std::min(count, size - at);
      std::memcpy(voice_.data.data() + at, from, run);
      from += run;
      count -= run;
      at = 0;
    }
  }

  void SetCurrentPosition(std::uint32_t offset) override {
    std::lock_guard lock(core_->mutex);
    // Rounds down to a whole frame, so offset 10 with 4-byte frames is frame 2; offsets past the
    // end stand at the end.
    const std::uint32_t frame = std::min(offset / voice_.block, voice_.frames);
    voice_.position = std::uint64_t{frame} << 32;
  }

  void GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) const override {
    std::lock_guard lock(core_->mutex);
    // A step above one can carry a voice that does not loop past its end, hence the limit.
    const auto frame =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(voice_.position >> 32, voice_.frames));
    const std::uint32_t at = frame * voice_.block;
    if (play != nullptr)
      *play = at;
    if (write != nullptr)
      *write = at;
  }

  // A stopped voice resumes where it stood; only one at its end starts over.
  void Play(bool looping) override {
    std::lock_guard lock(core_->mutex);
    if (voice_.position >= std::uint64_t{voice_.frames} << 32)
      voice_.position = 0;
    voice_.playing = true;
    voice_.looping = looping;
  }

  void Stop() override {
    std::lock_guard lock(core_->mutex);
    voice_.playing = false;
  }

  bool SetVolume(int v) override {
    if (v < kMinVolume || v > kMaxVolume)
      return false;
    // Worked out before locking, so the power function does not hold up Mix.
    const std::int32_t gain = SoftwareMixer::GainOf(v);
    std::lock_guard lock(core_->mutex);
    voice_.volume = v;
    voice_.gain = gain;
    return true;
  }

  int Volume() const override {
    std::lock_guard lock(core_->mutex);
    return voice_.volume;
  }

  std::uint32_t Status() const override {
    std::lock_guard lock(core_->mutex);
    if (!voice_.playing)
      return 0;
    return kStatusPlaying | (voice_.looping ? kStatusLooping : 0);
  }

 private:
  std::shared_ptr<SoftwareMixer::Core> core_;
  Voice voice_;
};

}  // namespace

// A rate of at least 1 keeps the division in CreateBuffer defined.
SoftwareMixer::SoftwareMixer(int outputRate)
    : outputRate_(std::max(outputRate, 1)), core_(std::make_shared<Core>()) {
  core_->outputRate = outputRate_;
}

SoftwareMixer::~SoftwareMixer() = default;

std::int32_t SoftwareMixer::GainOf(int volume) {
  if (volume <= SoundBuffer::kMinVolume)
    return 0;
  if (volume >= 0)
    return 65536;
  // For example, -2000 is a tenth of the amplitude: 6553.6, rounded to 6554.
  return static_cast<std::int32_t>(std::lround(65536.0 * std::pow(10.0, volume / 2000.0)));
}

std::unique_ptr<SoundBuffer> SoftwareMixer::CreateBuffer(const PcmFormat& format,
                                                         std::uint32_t bytes,
                                                         SoundBufferKind kind) {
  if (!format.Valid())
    return nullptr;
  Voice v;
  v.format = format;
  v.kind = kind;
  v.block = static_cast<std::uint32_t>(format.BlockAlign());
  // An incomplete last frame is dropped: 10 bytes with 4-byte frames make 2 frames, and Size
  // reports 8.
  v.frames = bytes / v.block;
  if (v.frames == 0)
    return nullptr;
  // Silence: 0 for 16-bit samples, the middle value for 8-bit ones.
  v.data.assign(std::size_t{v.frames} * v.block, format.bitsPerSample == 8 ? 0x80 : 0);
  // 22050 Hz into 44100 Hz gives 2^31, half a frame per output frame. Equal rates give exactly
  // kUnitStep.
  v.step = (static_cast<std::uint64_t>(format.sampleRate) << 32) /
           static_cast<std::uint64_t>(outputRate_);
  v.volume = 0;
  v.gain = 65536;
  return std::make_unique<MixerBuffer>(core_, std::move(v));
}

void SoftwareMixer::Mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(core_->mutex);
  auto& acc = core_->accumulator;
  acc.assign(frames * kOutputChannels, 0);
  for (Voice* v : core_->voices) {
    if (v->playing)
      MixOne(*v, acc.data(), frames);
  }
  // Clamping only the final sum makes the order of voices irrelevant: 30000 + 10000 - 15000 comes
  // out as 25000, not cut off halfway.
  for (std::size_t i = 0; i < acc.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
}

// Each state carries its own copy of the bytes, taken under the lock, so later writes do not
// change it.
std::vector<SoftwareMixer::BufferState> SoftwareMixer::Buffers() const {
  std::lock_guard lock(core_->mutex);
  std::vector<BufferState> states;
  states.reserve(core_->voices.size());
  for (const Voice* v : core_->voices) {
    BufferState s;
    s.format = v->format;
    s.kind = v->kind;
    s.size = v->frames * v->block;
    s.volume = v->volume;
    s.status = v->playing
                   ? SoundBuffer::kStatusPlaying | (v->looping ? SoundBuffer::kStatusLooping : 0)
                   : 0;
    s.playCursor =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(v->position >> 32, v->frames)) *
        v->block;
    s.bytes = v->data;
    states.push_back(std::move(s));
  }
  return states;
}

}  // namespace quill::platform
