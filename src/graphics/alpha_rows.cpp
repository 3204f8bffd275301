// The fast rows take pixels in groups: wholly clear groups are skipped, wholly opaque ones
// copied and wholly blended ones blended straight from the planes in 16-bit lanes without a
// branch per pixel; any other group, and the short group at a row's end, blends at levels
// gathered pixel by pixel.
#include "graphics/alpha_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "graphics/pixel_ops.h"

namespace quill::alpha_rows {
namespace {

constexpr int kGroup = 32;
constexpr int kGroupBytes = 3 * kGroup;

enum class Kind { kClear, kOpaque, kBlend, kMixed };

// Flag bytes eight at a time: a flag is any non-zero byte.
inline std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline bool AllSet(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  return ((v - kOnes) & ~v & kHighs) == 0;
}

// What a whole group's flags hold. A blended pixel's opaque flag does not matter.
Kind GroupKind(const std::uint8_t* opaque, const std::uint8_t* blend) {
  std::uint64_t anyOpaque = 0;
  std::uint64_t anyBlend = 0;
  bool allOpaque = true;
  bool allBlend = true;
  for (int k = 0; k < kGroup; k += 8) {
    const std::uint64_t o = Load8(opaque + k);
    const std::uint64_t b = Load8(blend + k);
    anyOpaque |= o;
    anyBlend |= b;
    allOpaque = allOpaque && AllSet(o);
    allBlend = allBlend && AllSet(b);
  }
  if (allBlend)
    return Kind::kBlend;
  if (anyBlend == 0)
    return allOpaque ? Kind::kOpaque : anyOpaque == 0 ? Kind::kClear : Kind::kMixed;
  return Kind::kMixed;
}

// 0xFF at the bytes of eight pixels (three words) that must equal the next byte for their
// pixel's three alphas to be one: the first two of each pixel.
constexpr std::array<std::uint64_t, 3> kPairMasks = [] {
  std::array<std::uint64_t, 3> m{};
  for (int j = 0; j < 24; ++j) {
    if (j % 3 != 2)
      m[static_cast<std::size_t>(j / 8)] |= std::uint64_t{0xFF} << (8 * (j % 8));
  }
  return m;
}();

// True when every pixel of the group has three equal alphas. Words of eight bytes are
// compared with themselves moved on by a byte (little-endian), in integer registers that the
// blend's vector lanes leave free.
bool UniformAlphas(const std::uint8_t* a) {
  static_assert(kGroup % 8 == 0 && std::endian::native == std::endian::little);
  std::uint64_t diff = 0;
  for (int j = 0; j < kGroupBytes; j += 24) {
    const std::uint64_t w0 = Load8(a + j);
    const std::uint64_t w1 = Load8(a + j + 8);
    const std::uint64_t w2 = Load8(a + j + 16);
    diff |= (w0 ^ ((w0 >> 8) | (w1 << 56))) & kPairMasks[0];
    diff |= (w1 ^ ((w1 >> 8) | (w2 << 56))) & kPairMasks[1];
    diff |= (w2 ^ (w2 >> 8)) & kPairMasks[2];
  }
  return diff == 0;
}

// d + (((v − d) × l) >> 8) for every byte at its own level l ≤ 255, two bytes to a 16-bit lane:
// d × 256 + (v − d) × l lies in 0..65280, so the lane's wrapping arithmetic is exact, and the
// blended byte is the sum's high byte.
void BlendAtLevels(std::uint8_t* __restrict d, const std::uint8_t* __restrict v,
                   const std::uint8_t* __restrict level) {
  for (int k = 0; k < kGroupBytes; k += 2) {
    std::uint16_t dw;
    std::uint16_t vw;
    std::uint16_t lw;
    std::memcpy(&dw, d + k, 2);
    std::memcpy(&vw, v + k, 2);
    std::memcpy(&lw, level + k, 2);
    const std::uint16_t dl = dw & 0xFF;
    const std::uint16_t dh = dw >> 8;
    const auto low = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>((dl << 8) + ((vw & 0xFF) - dl) * (lw & 0xFF)) >> 8);
    const auto high = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>((dw & 0xFF00) + ((vw >> 8) - dh) * (lw >> 8)) & 0xFF00);
    const auto out = static_cast<std::uint16_t>(high | low);
    std::memcpy(d + k, &out, 2);
  }
}

// The same at 16-bit levels up to 256, one byte to a lane.
void BlendAtWideLevels(std::uint8_t* __restrict d, const std::uint8_t* __restrict v,
                       const std::uint16_t* __restrict level, int n) {
  for (int k = 0; k < n; ++k)
    d[k] = pixel::BlendUnsigned(d[k], v[k], level[k]);
}

// Blends n pixels at one level per pixel, spread to its three bytes.
template <class LevelOf>
void BlendGathered(std::uint8_t* d, const std::uint8_t* s, int n, LevelOf&& levelOf) {
  std::uint16_t level[kGroupBytes];
  for (int k = 0; k < n; ++k)
    level[3 * k] = level[3 * k + 1] = level[3 * k + 2] = levelOf(k);
  BlendAtWideLevels(d, s, level, 3 * n);
}

// 0xFFFF where byte j of a pixel takes the byte `offset` places away into its pixel's sum.
constexpr std::array<std::uint16_t, kGroupBytes> PhaseMask(int offset) {
  std::array<std::uint16_t, kGroupBytes> m{};
  for (int j = 0; j < kGroupBytes; ++j) {
    const int phase = j % 3 + offset;
    m[static_cast<std::size_t>(j)] = phase >= 0 && phase < 3 ? 0xFFFF : 0;
  }
  return m;
}
constexpr auto kBack2 = PhaseMask(-2);
constexpr auto kBack1 = PhaseMask(-1);
constexpr auto kAhead1 = PhaseMask(1);
constexpr auto kAhead2 = PhaseMask(2);

// The group's grey values, each spread over its pixel's three bytes: every byte adds up its
// pixel's bytes from a window of five around it, and divides by three.
void GreyBytes(const std::uint8_t* s, std::uint8_t* __restrict g) {
  std::uint8_t padded[kGroupBytes + 4] = {};
  std::memcpy(padded + 2, s, kGroupBytes);
  const std::uint8_t* __restrict p = padded + 2;
  for (int j = 0; j < kGroupBytes; ++j) {
    const auto at = static_cast<std::size_t>(j);
    const auto sum =
        static_cast<std::uint16_t>(p[j] + (p[j - 2] & kBack2[at]) + (p[j - 1] & kBack1[at]) +
                                   (p[j + 1] & kAhead1[at]) + (p[j + 2] & kAhead2[at]));
    g[j] = static_cast<std::uint8_t>(sum / 3);
  }
}

}  // namespace

void CopyModeReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                       const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t* p = d + 3 * i;
    const std::uint8_t* q = s + 3 * i;
    if (blend[i] != 0) {
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(pixel::Blend(p[c], q[c], a[3 * i + 2]));
    } else if (opaque[i] != 0) {
      std::memcpy(p, q, 3);
    }
  }
}

void CopyMode(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
              const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  for (int i = 0; i < count; i += kGroup) {
    const int n = std::min(kGroup, count - i);
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    if (n == kGroup) {
      const Kind kind = GroupKind(opaque + i, blend + i);
      if (kind == Kind::kClear)
        continue;
      if (kind == Kind::kOpaque) {
        std::memcpy(d + at, s + at, kGroupBytes);
        continue;
      }
      if (kind == Kind::kBlend && UniformAlphas(a + at)) {
        BlendAtLevels(d + at, s + at, a + at);
        continue;
      }
    }
    // An opaque pixel blends at 256, which gives its colour, and a pixel with neither flag at
    // 0, which keeps the destination.
    BlendGathered(d + at, s + at, n, [&](int k) {
      const int p = i + k;
      return static_cast<std::uint16_t>(blend[p] != 0 ? a[3 * p + 2] : opaque[p] != 0 ? 256 : 0);
    });
  }
}

void CutReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                  const std::uint8_t* opaque, const std::uint8_t* blend, int count, int cut) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t* p = d + 3 * i;
    const std::uint8_t* q = s + 3 * i;
    const std::uint8_t* k = a + 3 * i;
    if (blend[i] != 0) {
      if (k[0] == k[1] && k[1] == k[2]) {
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<std::uint8_t>(pixel::Blend(p[c], q[c], k[c]));
      } else if (k[2] - cut > 0) {
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<std::uint8_t>(pixel::Blend(p[c], q[c], k[2] - cut));
      }
    } else if (opaque[i] != 0) {
      std::memcpy(p, q, 3);
    }
  }
}

void Cut(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
         const std::uint8_t* blend, int count, int cut) {
  for (int i = 0; i < count; i += kGroup) {
    const int n = std::min(kGroup, count - i);
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    if (n == kGroup) {
      const Kind kind = GroupKind(opaque + i, blend + i);
      if (kind == Kind::kClear)
        continue;
      if (kind == Kind::kOpaque) {
        std::memcpy(d + at, s + at, kGroupBytes);
        continue;
      }
      // The cut leaves pixels with one alpha alone.
      if (kind == Kind::kBlend && UniformAlphas(a + at)) {
        BlendAtLevels(d + at, s + at, a + at);
        continue;
      }
    }
    BlendGathered(d + at, s + at, n, [&](int k) {
      const int p = i + k;
      const std::uint8_t* l = a + 3 * p;
      if (blend[p] == 0)
        return static_cast<std::uint16_t>(opaque[p] != 0 ? 256 : 0);
      if (l[0] == l[1] && l[1] == l[2])
        return static_cast<std::uint16_t>(l[2]);
      return static_cast<std::uint16_t>(std::max(l[2] - cut, 0));
    });
  }
}

void GreyReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                   const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t* p = d + 3 * i;
    const int g = pixel::Grey(s + 3 * i);
    if (blend[i] != 0) {
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(pixel::Blend(p[c], g, a[3 * i + c]));
    } else if (opaque[i] != 0) {
      p[0] = p[1] = p[2] = static_cast<std::uint8_t>(g);
    }
  }
}

void Grey(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
          const std::uint8_t* blend, int count) {
  std::uint8_t g[kGroupBytes];
  for (int i = 0; i < count; i += kGroup) {
    const int n = std::min(kGroup, count - i);
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    const Kind kind = n == kGroup ? GroupKind(opaque + i, blend + i) : Kind::kMixed;
    switch (kind) {
      case Kind::kClear:
        break;
      case Kind::kOpaque:
        GreyBytes(s + at, d + at);
        break;
      case Kind::kBlend:
        // Grey blends every channel at its own alpha.
        GreyBytes(s + at, g);
        BlendAtLevels(d + at, g, a + at);
        break;
      case Kind::kMixed:
        GreyReference(d + at, s + at, a + at, opaque + i, blend + i, n);
        break;
    }
  }
}

}  // namespace quill::alpha_rows
