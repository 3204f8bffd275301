#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "archive/lzss.h"
#include "kit/lzss_encoder.h"
#include "kit/sample_content.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The decoder as the format describes it: a real ring, byte by byte, every step checked.
Bytes RingDecode(const Bytes& in, std::size_t capacity) {
  std::array<std::uint8_t, 4096> ring{};
  std::size_t r = 0xFEE;
  std::size_t i = 0;
  Bytes out;
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (i == in.size())
        break;
      flags = in[i++] | 0xFF00u;
    }
    if (flags & 1) {
      if (i == in.size() || out.size() == capacity)
        break;
      out.push_back(in[i]);
      ring[r] = in[i++];
      r = (r + 1) & 4095;
      continue;
    }
    if (i + 2 > in.size())
      break;
    const std::size_t p = in[i] | ((in[i + 1] & 0xF0u) << 4);
    const std::size_t length = (in[i + 1] & 0x0Fu) + 3;
    i += 2;
    for (std::size_t k = 0; k < length; ++k) {
      if (out.size() == capacity)
        return out;
      const std::uint8_t b = ring[(p + k) & 4095];
      out.push_back(b);
      ring[r] = b;
      r = (r + 1) & 4095;
    }
  }
  return out;
}

Bytes Decode(const Bytes& in, std::size_t capacity) {
  Bytes out(capacity);
  out.resize(lzss::Decode(in, out));
  return out;
}

TEST(Lzss, HandMadeStreams) {
  struct Case {
    const char* what;
    Bytes in;
    Bytes out;
  };
  const Case cases[] = {
      {"literals", {0xFF, 'a', 'b', 'c'}, {'a', 'b', 'c'}},
      {"empty", {}, {}},
      {"ends right after a flag byte", {0x01, 'a', 0x01}, {'a'}},
      {"ends after the first byte of a reference", {0x01, 'a', 0xEE}, {'a'}},
      // A reference to the write position minus one repeats the byte just written: a run.
      {"overlapping run", {0x01, 'x', 0xEE, 0xF2}, {'x', 'x', 'x', 'x', 'x', 'x'}},
      // "ab" then a reference two behind for five bytes.
      {"overlapping pair", {0x03, 'a', 'b', 0xEE, 0xF2}, {'a', 'b', 'a', 'b', 'a', 'b', 'a'}},
      // The ring starts zero-filled: position 0 reads zeros.
      {"ring starts with zeros", {0x00, 0x00, 0x00}, {0, 0, 0}},
      // The first literal lands at 0xFEE, so a reference there reads it back.
      {"write position starts at 0xFEE", {0x01, 'q', 0xEE, 0xF0}, {'q', 'q', 'q', 'q'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.in, 64), c.out) << c.what;
    EXPECT_EQ(RingDecode(c.in, 64), c.out) << c.what;
  }
}

TEST(Lzss, OutputNeverPassesTheBuffer) {
  // Each reference gives 18 zeros; a buffer of 40 takes 40 of them and no more.
  Bytes in(1, 0x00);
  for (int k = 0; k < 8; ++k)
    in.insert(in.end(), {0x00, 0x0F});
  for (const std::size_t capacity : {0, 1, 17, 18, 40, 143, 144}) {
    Bytes guarded(capacity + 32, 0xAB);
    const std::size_t n = lzss::Decode(in, std::span(guarded).first(capacity));
    EXPECT_EQ(n, std::min<std::size_t>(capacity, 144));
    for (std::size_t k = capacity; k < guarded.size(); ++k)
      ASSERT_EQ(guarded[k], 0xAB) << "capacity " << capacity;
  }
}

TEST(Lzss, AgreesWithTheRingOnArbitraryStreams) {
  // Any byte string is a stream; the fast decoder must read it exactly as the ring does,
  // including references into the first 4 KiB and at every distance.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    Bytes in(rng() % 3000);
    for (auto& b : in)
      b = static_cast<std::uint8_t>(rng());
    const std::size_t capacity = rng() % 2 ? in.size() * 9 : rng() % 5000;
    ASSERT_EQ(Decode(in, capacity), RingDecode(in, capacity)) << "round " << round;
  }
}

TEST(Lzss, EncoderRoundTripsAndCompresses) {
  struct Case {
    const char* what;
    Bytes data;
    double maxRatio;  // packed size / size
  };
  std::mt19937 rng(3);
  Bytes noise(20000);
  for (auto& b : noise)
    b = static_cast<std::uint8_t>(rng());
  const Case cases[] = {
      {"empty", {}, 1.0},
      {"one byte", {42}, 2.0},
      {"zeros", Bytes(10000, 0), 0.15},
      {"noise", noise, 1.13},
      {"picture", kit::SamplePictureBytes(256 * 1024), 0.5},
      {"script", kit::SampleScriptBytes(256 * 1024), 0.5},
  };
  for (const Case& c : cases) {
    const Bytes packed = kit::LzssEncode(c.data);
    EXPECT_EQ(Decode(packed, c.data.size()), c.data) << c.what;
    if (!c.data.empty()) {
      EXPECT_LE(double(packed.size()) / double(c.data.size()), c.maxRatio) << c.what;
    }
  }
}

}  // namespace
}  // namespace quill
