// One-shot clips: the scramble walk against key positions worked out by hand, the memory source
// the decoder reads, scrambled Ogg against an independent decode, and WAVE clips of several
// shapes against the PCM their bytes hold.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_sound.h"
#include "quill/build_settings.h"
#include "sound/clip_scramble.h"
#include "sound/sound.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ClipScramble, KeyPositionsRunZeroToNinetyEightThenOneToNinetyEight) {
  Bytes clip(4000, 0);
  std::memcpy(clip.data(), "Bram", 4);
  Unscramble(clip, 0);
  EXPECT_EQ(std::memcmp(clip.data(), "OggS", 4), 0);
  const auto key = [](int k) { return static_cast<std::uint8_t>(build::kClipScrambleKey[k]); };
  struct Case {
    std::size_t byte;
    std::uint8_t value;
  };
  // Byte p takes key position p − 4 on the first cycle (0..98), then 1 + (p − 103) mod 98;
  // position 98 is the key's zero.
  for (const Case& c :
       {Case{4, key(0)}, Case{5, key(1)}, Case{101, key(97)}, Case{102, 0}, Case{103, key(1)},
        Case{200, 0}, Case{201, key(1)}, Case{3614, key(82)}, Case{3615, 0}, Case{3999, 0}}) {
    EXPECT_EQ(clip[c.byte], c.value) << "byte " << c.byte;
  }
  // A short clip is walked to its last byte only.
  Bytes shortClip(50, 0);
  std::memcpy(shortClip.data(), "Bram", 4);
  Unscramble(shortClip, 0);
  EXPECT_EQ(shortClip[49], key(45));
}

TEST(MemoryOggSource, ReadsAndSeeksStayWithinTheStream) {
  MemoryOggSource s;
  s.data = {9, 9, 1, 2, 3, 4, 5};
  s.start = 2;
  s.position = 2;
  std::uint8_t out[8] = {};
  EXPECT_EQ(MemoryOggRead(out, 1, 3, &s), 3u);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(MemoryOggTell(&s), 3);
  EXPECT_EQ(MemoryOggRead(out, 1, 8, &s), 2u);
  EXPECT_EQ(MemoryOggRead(out, 1, 8, &s), 0u);
  struct Case {
    ogg_int64_t offset;
    int origin;
    long tell;
  };
  for (const Case& c : {Case{1, SEEK_SET, 1}, Case{-7, SEEK_SET, 0}, Case{99, SEEK_SET, 5},
                        Case{-3, SEEK_END, 5}, Case{-2, SEEK_CUR, 3}, Case{-9, SEEK_CUR, 0}}) {
    EXPECT_EQ(MemoryOggSeek(&s, c.offset, c.origin), 0);
    EXPECT_EQ(MemoryOggTell(&s), c.tell) << c.offset << " " << c.origin;
  }
  EXPECT_EQ(MemoryOggRead(out, 1, 1, nullptr), static_cast<std::size_t>(-1));
  EXPECT_EQ(MemoryOggSeek(nullptr, 0, SEEK_SET), -1);
  EXPECT_EQ(MemoryOggTell(nullptr), -1);
  EXPECT_EQ(MemoryOggClose(&s), 0);
  EXPECT_TRUE(s.data.empty());
}

class ClipTest : public ::testing::Test {
 protected:
  ClipTest() : sound(service, clock) { sound.CreateDevice(); }

  // The one buffer the mixer holds.
  platform::SoftwareMixer::BufferState OnlyBuffer() {
    const auto buffers = service.mixer.Buffers();
    EXPECT_EQ(buffers.size(), 1u);
    return buffers.empty() ? platform::SoftwareMixer::BufferState{} : buffers[0];
  }

  platform::HeadlessSound service;
  platform::HeadlessClock clock;
  Sound sound;
};

TEST_F(ClipTest, ScrambledOggDecodesAndPlainOggIsRefused) {
  const test::Tones tones = test::MakeTones("tone 440 300 0.5\ntone 660 200 0.3\n");
  const std::vector<std::int16_t> expected = test::DecodeOgg(tones.ogg);
  Bytes scrambled = tones.ogg;
  Scramble(scrambled, 0);
  ASSERT_NE(scrambled, tones.ogg);

  sound.SetClip(scrambled);
  ASSERT_EQ(sound.LoadClip(soundChannelEffect), 1);
  const auto b = OnlyBuffer();
  EXPECT_EQ(b.format, (platform::PcmFormat{1, 44100, 16}));
  ASSERT_EQ(b.size, expected.size() * 2);
  EXPECT_EQ(std::memcmp(b.bytes.data(), expected.data(), b.size), 0);
  EXPECT_FALSE(sound.HoldsClip());

  // The same stream with its own magic is no clip; the effect loaded before stays.
  sound.SetClip(tones.ogg);
  EXPECT_EQ(sound.LoadClip(soundChannelEffect), 0);
  EXPECT_EQ(service.mixer.Buffers().size(), 1u);
  EXPECT_FALSE(sound.HoldsClip());
}

void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file written by hand: fmt of PCM, then the chunks given.
Bytes Wave(int channels, int rate, int bits,
           const std::vector<std::pair<const char*, Bytes>>& chunks,
           std::uint32_t dataSizeOverride = 0) {
  Bytes b;
  PutTag(b, "RIFF");
  PutU32(b, 0);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  PutU32(b, 16);
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  for (const std::uint8_t v :
       {std::uint8_t{1}, std::uint8_t{0}, static_cast<std::uint8_t>(channels), std::uint8_t{0}})
    b.push_back(v);
  PutU32(b, static_cast<std::uint32_t>(rate));
  PutU32(b, static_cast<std::uint32_t>(rate) * block);
  b.push_back(static_cast<std::uint8_t>(block));
  b.push_back(0);
  b.push_back(static_cast<std::uint8_t>(bits));
  b.push_back(0);
  for (const auto& [tag, body] : chunks) {
    PutTag(b, tag);
    PutU32(b, dataSizeOverride != 0 && std::strcmp(tag, "data") == 0
                  ? dataSizeOverride
                  : static_cast<std::uint32_t>(body.size()));
    for (const std::uint8_t v : body)
      b.push_back(v);
    if (body.size() % 2 == 1)
      b.push_back(0);
  }
  return b;
}

TEST_F(ClipTest, WaveClipsReachTheMixerAsTheirPcm) {
  const Bytes pcm16 = {0x10, 0x00, 0xF0, 0xFF, 0x20, 0x00, 0xE0, 0xFF};
  struct Case {
    const char* name;
    Bytes clip;
    bool ok;
    platform::PcmFormat format;
    Bytes pcm;
  };
  Bytes truncated = Wave(1, 44100, 16, {{"data", pcm16}});
  truncated.resize(30);
  const Case cases[] = {
      {"pcm16 stereo", Wave(2, 44100, 16, {{"data", pcm16}}), true, {2, 44100, 16}, pcm16},
      {"pcm8 mono at 11025",
       Wave(1, 11025, 8, {{"data", {0x80, 0xFF, 0x01}}}),
       true,
       {1, 11025, 8},
       {0x80, 0xFF, 0x01}},
      // An odd-sized chunk before the data: its pad byte is stepped over.
      {"odd LIST first",
       Wave(1, 22050, 16, {{"LIST", {1, 2, 3}}, {"data", pcm16}}),
       true,
       {1, 22050, 16},
       pcm16},
      // "data" inside another chunk's body is not the data chunk.
      {"data inside LIST",
       Wave(1, 44100, 16, {{"LIST", {'d', 'a', 't', 'a', 2, 0, 0, 0, 9, 9}}, {"data", pcm16}}),
       true,
       {1, 44100, 16},
       pcm16},
      // A data size past the clip is held to the bytes there are.
      {"data size too large",
       Wave(1, 44100, 16, {{"data", pcm16}}, 1000),
       true,
       {1, 44100, 16},
       pcm16},
      {"no data chunk", Wave(1, 44100, 16, {{"LIST", {1, 2}}}), false, {}, {}},
      {"truncated", truncated, false, {}, {}},
      {"no WAVE tag", Bytes(64, 0), false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.ReleaseSe();
    sound.SetClip(c.clip);
    ASSERT_EQ(sound.LoadClip(soundChannelEffect), c.ok ? 1 : 0);
    if (!c.ok) {
      EXPECT_TRUE(service.mixer.Buffers().empty());
      continue;
    }
    const auto b = OnlyBuffer();
    EXPECT_EQ(b.format, c.format);
    EXPECT_EQ(b.bytes, c.pcm);
  }
}

TEST_F(ClipTest, NoDeviceLeavesEverySlotEmpty) {
  service.deviceAvailable = false;
  sound.CreateDevice();
  sound.SetClip(Wave(1, 44100, 16, {{"data", {1, 0}}}));
  EXPECT_EQ(sound.LoadClip(soundChannelVoice), 1);
  EXPECT_FALSE(sound.HasVoiceBuffer());
  sound.PlayVoice();
  EXPECT_FALSE(sound.VoiceAwaited());
  sound.UpdateBgVoice();
  sound.ShutDown();
  sound.ShutDown();
}

}  // namespace
}  // namespace quill
