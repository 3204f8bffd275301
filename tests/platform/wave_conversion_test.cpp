// WAVE sample data to PCM: PCM of 8 and 16 bits keeps its format, other formats become 16-bit.
#include "platform/common/sndfile_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill::platform {
namespace {

// Lays out the 16-byte PCM format block in little-endian order: tag, channels, rate, bytes per
// second, bytes per frame, bits. Some high bytes are fixed at 0, so channels, frame size and bits
// must stay below 256, and both rates below 2^24. For 2 channels, 22050 Hz and 16 bits the frame
// is 4 bytes and the average 88200.
std::vector<std::uint8_t> Fmt(int tag, int channels, int rate, int bits) {
  const int block = channels * bits / 8;
  const int average = block * rate;
  return {static_cast<std::uint8_t>(tag),           static_cast<std::uint8_t>(tag >> 8),
          static_cast<std::uint8_t>(channels),      0,
          static_cast<std::uint8_t>(rate),          static_cast<std::uint8_t>(rate >> 8),
          static_cast<std::uint8_t>(rate >> 16),    0,
          static_cast<std::uint8_t>(average),       static_cast<std::uint8_t>(average >> 8),
          static_cast<std::uint8_t>(average >> 16), 0,
          static_cast<std::uint8_t>(block),         0,
          static_cast<std::uint8_t>(bits),          0};
}

TEST(WaveConversion, FormatsToPcm) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> fmt;
    std::vector<std::uint8_t> data;
    bool ok;
    PcmFormat format;
    std::vector<std::uint8_t> pcm;
  };
  // The 24-bit case also shows that the low byte is cut, not rounded: 0xFEDCBA would round to
  // 0xFEDD. With no channels the frame size is 0, so it must be refused before anything is divided
  // by it.
  const Case cases[] = {
      // Plain PCM is kept, cut to whole frames.
      {"pcm16 stereo", Fmt(1, 2, 22050, 16), {1, 2, 3, 4, 5}, true, {2, 22050, 16}, {1, 2, 3, 4}},
      {"pcm8 mono",
       Fmt(1, 1, 11025, 8),
       {0x80, 0x00, 0xFF},
       true,
       {1, 11025, 8},
       {0x80, 0x00, 0xFF}},
      // 24-bit samples keep their upper 16 bits: 0x123456 → 0x1234, 0xFEDCBA → 0xFEDC.
      {"pcm24 mono",
       Fmt(1, 1, 44100, 24),
       {0x56, 0x34, 0x12, 0xBA, 0xDC, 0xFE},
       true,
       {1, 44100, 16},
       {0x34, 0x12, 0xDC, 0xFE}},
      {"short fmt", {1, 0, 1, 0}, {1, 2}, false, {}, {}},
      {"no channels", Fmt(1, 0, 44100, 16), {1, 2}, false, {}, {}},
      {"unknown tag", Fmt(0x7777, 1, 44100, 16), {1, 2, 3, 4}, false, {}, {}},
  };
  for (const Case& c : cases) {
    PcmFormat format;
    std::vector<std::uint8_t> pcm;
    EXPECT_EQ(ConvertWaveWithSndfile(c.fmt, c.data, format, pcm), c.ok) << c.name;
    // After a refusal the outputs are left unchecked, so callers cannot rely on their contents.
    if (c.ok) {
      EXPECT_EQ(format, c.format) << c.name;
      EXPECT_EQ(pcm, c.pcm) << c.name;
    }
  }
}

}  // namespace
}  // namespace quill::platform
