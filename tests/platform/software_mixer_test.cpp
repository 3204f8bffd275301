// The mixer against samples worked out by hand: gains, flooring, 8-bit centring, mono spread,
// the end of a one-shot buffer, looping, clamping, interpolation and ring writes.
#include "platform/common/software_mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quill::platform {
namespace {

// Copies the samples in the host's byte order, two bytes each, so sizes and offsets in these tests
// are in bytes, not samples.
std::vector<std::uint8_t> Pcm16(std::initializer_list<std::int16_t> samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), std::data(samples), bytes.size());
  return bytes;
}

// The buffer is exactly as long as the data, so the end of the samples is also the end of playback
// or the loop point. The format must be one that CreateBuffer accepts, since the result is used
// without a null check.
std::unique_ptr<SoundBuffer> Buffer(SoftwareMixer& m, PcmFormat f,
                                    const std::vector<std::uint8_t>& bytes) {
  auto b = m.CreateBuffer(f, static_cast<std::uint32_t>(bytes.size()), SoundBufferKind::Static);
  b->Write(0, bytes);
  return b;
}

// Output is interleaved stereo, two values per frame, so a mono sample shows up twice. Successive
// calls continue from where the last one left the buffers.
std::vector<std::int16_t> Mix(SoftwareMixer& m, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  m.Mix(out.data(), frames);
  return out;
}

TEST(SoftwareMixer, GainOfVolume) {
  struct Case {
    int volume;
    std::int32_t gain;
  };
  // round(65536 × 10^(v / 2000))
  for (const Case& c : {Case{0, 65536}, Case{-1, 65461}, Case{-600, 32846}, Case{-2000, 6554},
                        Case{-2800, 2609}, Case{-9000, 2}, Case{-10000, 0}}) {
    // The lowest volume is a case of its own: the formula gives 0.66 for -10000, which would round
    // to 1, but the expected gain is 0, true silence. At -9000 it gives 2.07, hence 2.
    EXPECT_EQ(SoftwareMixer::GainOf(c.volume), c.gain) << c.volume;
  }
}

TEST(SoftwareMixer, SamplesScaledFlooredAndSpread) {
  SoftwareMixer m(44100);
  auto stereo = Buffer(m, {2, 44100, 16}, Pcm16({1000, -1000, 32767, -32768}));
  ASSERT_TRUE(stereo->SetVolume(-2000));
  stereo->Play(false);
  // (1000 × 6554) >> 16 = 100; (−1000 × 6554) >> 16 floors to −101.
  EXPECT_EQ(Mix(m, 2), (std::vector<std::int16_t>{100, -101, 3276, -3277}));

  SoftwareMixer m8(44100);
  // 8-bit samples are unsigned around 0x80 and are scaled by 256: 0xFF gives 127 × 256 = 32512 and
  // 0x00 gives -32768.
  auto mono8 = Buffer(m8, {1, 44100, 8}, {0x80, 0xFF, 0x00, 0x81});
  mono8->Play(false);
  EXPECT_EQ(Mix(m8, 4), (std::vector<std::int16_t>{0, 0, 32512, 32512, -32768, -32768, 256, 256}));
}

TEST(SoftwareMixer, OneShotStopsAtItsEndAndPlaysAgainFromTheStart) {
  SoftwareMixer m(44100);
  auto b = Buffer(m, {1, 44100, 16}, Pcm16({1, 2, 3}));
  b->Play(false);
  EXPECT_EQ(b->Status(), SoundBuffer::kStatusPlaying);
  EXPECT_EQ(Mix(m, 5), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 0, 0, 0, 0}));
  std::uint32_t play = 0, write = 0;
  b->GetCurrentPosition(&play, &write);
  // Positions are in bytes: three mono frames of two bytes. The position rests at the end after
  // the stop, and the next Play goes back to 0.
  EXPECT_EQ(play, 6u);
  EXPECT_EQ(write, 6u);
  EXPECT_EQ(b->Status(), 0u);
  b->Play(false);
  EXPECT_EQ(Mix(m, 1), (std::vector<std::int16_t>{1, 1}));
}

TEST(SoftwareMixer, LoopingWrapsAndSumsClamp) {
  SoftwareMixer m(44100);
  auto a = Buffer(m, {1, 44100, 16}, Pcm16({30000, 10, -30000}));
  auto b = Buffer(m, {1, 44100, 16}, Pcm16({30000, 20, -30000, 5}));
  a->Play(true);
  b->Play(true);
  EXPECT_EQ(a->Status(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
  // Sums must be held in more than 16 bits and clamped only afterwards: 30000 + 30000 becomes
  // 32767 instead of wrapping to a negative value.
  const auto out = Mix(m, 5);
  const std::vector<std::int16_t> left = {out[0], out[2], out[4], out[6], out[8]};
  // a: 30000 10 −30000 30000 10; b: 30000 20 −30000 5 30000.
  EXPECT_EQ(left, (std::vector<std::int16_t>{32767, 30, -32768, 30005, 30010}));
  std::uint32_t play = 0;
  a->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 4u);  // frame 2 of 3
}

TEST(SoftwareMixer, OtherRatesAreInterpolated) {
  SoftwareMixer m(44100);
  auto b = Buffer(m, {1, 22050, 16}, Pcm16({0, 1000, 2000}));
  b->Play(false);
  const auto out = Mix(m, 7);
  const std::vector<std::int16_t> left = {out[0], out[2], out[4], out[6], out[8], out[10], out[12]};
  // Each output frame advances half a source frame. Frame 5 lies at 2.5, where no next sample
  // exists, so the last one is held; frame 6 reaches 3.0, the end, and is silent.
  EXPECT_EQ(left, (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 2000, 0}));
}

TEST(SoftwareMixer, InterpolationBetweenFullScaleSamplesStaysBetweenThem) {
  // From -32768 to 32767 the step times the fraction is beyond 32 bits.
  SoftwareMixer m(44100);
  auto b = Buffer(m, {1, 32000, 16}, Pcm16({-32768, 32767, -32768, 32767}));
  b->Play(false);
  const auto out = Mix(m, 4);
  // Frame 1 lies at 0.7256 of the way from the first sample to the second: 32000 / 44100 in
  // 16.16 is 47554 / 65536, and -32768 + (65535 × 47554 >> 16) = 14785.
  EXPECT_EQ(out[0], -32768);
  // Kept in 32 signed bits, the product 3116451390 would wrap to a negative number and put the
  // result near -50751, far outside the two samples.
  EXPECT_EQ(out[2], 14785);
}

TEST(SoftwareMixer, VolumesOutsideTheRangeAreRefusedAndSilenceAddsNothing) {
  SoftwareMixer m(44100);
  auto b = Buffer(m, {1, 44100, 16}, Pcm16({12345}));
  EXPECT_FALSE(b->SetVolume(1));
  EXPECT_FALSE(b->SetVolume(-10001));
  // A refused volume leaves the old one in place. Both ends of the range, 0 and -10000, are valid.
  EXPECT_EQ(b->Volume(), 0);
  EXPECT_TRUE(b->SetVolume(-10000));
  b->Play(true);
  EXPECT_EQ(Mix(m, 2), (std::vector<std::int16_t>{0, 0, 0, 0}));
}

TEST(SoftwareMixer, WritesWrapLikeARing) {
  SoftwareMixer m(44100);
  auto b = m.CreateBuffer({1, 44100, 16}, 8, SoundBufferKind::Streaming);
  // The buffer holds four frames. Byte 6 is the last one and takes the 7; 8 and 9 wrap to the
  // front. Frame 2 is never written and reads 0, so a new buffer must start zeroed.
  b->Write(6, Pcm16({7, 8, 9}));
  const auto states = m.Buffers();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].bytes, Pcm16({8, 9, 0, 7}));
  // One byte is less than a 16-bit frame. This size, zero channels and 24-bit samples are each
  // refused with a null pointer.
  EXPECT_EQ(m.CreateBuffer({1, 44100, 16}, 1, SoundBufferKind::Static), nullptr);
  EXPECT_EQ(m.CreateBuffer({0, 44100, 16}, 100, SoundBufferKind::Static), nullptr);
  EXPECT_EQ(m.CreateBuffer({1, 44100, 24}, 100, SoundBufferKind::Static), nullptr);
}

}  // namespace
}  // namespace quill::platform
