// Hot path, kept whole: Highway's foreach_target compiles this one file once per instruction set.
// The blended blits' inner rows, the hottest loops of a frame: one file over the usual length, as
// each instruction set compiles it whole in one pass.
// The fast rows take pixels in groups of one vector's worth (three vectors of colour bytes),
// compiled for every instruction set the CPU may have and chosen when first called. Wholly clear
// groups are skipped and wholly opaque ones copied; any other group is worked out byte by byte
// in vector lanes: each byte gets its pixel's level (or grey value) by a byte shuffle or by
// picking among its neighbours by its place in the pixel, the flags are spread to the three bytes
// of their pixel where a group mixes them, and the flooring blend works in 16-bit lanes (on x86
// as one multiply-add of each byte pair).
// Vectors and masks are kept in structs, which scalable vectors cannot be; NEON serves arm64.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS \
  (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV | HWY_AVX3 | HWY_AVX3_DL)
#endif
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "graphics/alpha_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
//
#include <hwy/highway.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/alpha_rows.h"
#include "graphics/pixel_ops.h"

HWY_BEFORE_NAMESPACE();
namespace quill::alpha_rows {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane is too narrow for the 16-bit pairs: CPUs without vector units take the plain rows.
void CopyModeRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                 const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  CopyModeReference(d, s, a, opaque, blend, count);
}
void CutRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
            const std::uint8_t* opaque, const std::uint8_t* blend, int count, int cut) {
  CutReference(d, s, a, opaque, blend, count, cut);
}
void GreyRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
             const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  GreyReference(d, s, a, opaque, blend, count);
}
void MaskedCopyRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count) {
  MaskedCopyReference(d, s, opaque, count);
}
void GreyCopyRow(std::uint8_t* d, const std::uint8_t* s, int count) {
  GreyCopyReference(d, s, count);
}
void GreyMaskedRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count) {
  GreyMaskedReference(d, s, opaque, count);
}
void LevelRow(std::uint8_t* d, const std::uint8_t* s, int count, int level) {
  LevelReference(d, s, count, level);
}
void LevelMaskedRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count,
                    int level) {
  LevelMaskedReference(d, s, opaque, count, level);
}
void LevelAlphaRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                   const std::uint8_t* opaque, const std::uint8_t* blend, int count, int level) {
  LevelAlphaReference(d, s, a, opaque, blend, count, level);
}
#else
using D8 = hn::CappedTag<std::uint8_t, 64>;
using D16 = hn::Repartition<std::uint16_t, D8>;
using V8 = hn::Vec<D8>;
using M8 = hn::Mask<D8>;
using V16 = hn::Vec<D16>;

constexpr std::size_t kMaxLanes = 64;

// Each byte's place in its pixel, for the three vectors of a group.
struct Phases {
  M8 first[3];
  M8 second[3];
};

inline Phases MakePhases(D8 d) {
  static constexpr std::array<std::uint8_t, 3 * kMaxLanes> kPlace = [] {
    std::array<std::uint8_t, 3 * kMaxLanes> place{};
    for (std::size_t j = 0; j < place.size(); ++j)
      place[j] = static_cast<std::uint8_t>(j % 3);
    return place;
  }();
  const std::size_t n = hn::Lanes(d);
  Phases p;
  for (std::size_t v = 0; v < 3; ++v) {
    const V8 place = hn::LoadU(d, kPlace.data() + v * n);
    p.first[v] = hn::Eq(place, hn::Zero(d));
    p.second[v] = hn::Eq(place, hn::Set(d, 1));
  }
  return p;
}

// Each byte's pixel's third byte, picked from loads around it; p must have two readable bytes
// on each side of the vector.
HWY_INLINE V8 ThirdOf(D8 d, const std::uint8_t* p, M8 first, M8 second) {
  return hn::IfThenElse(first, hn::LoadU(d, p + 2),
                        hn::IfThenElse(second, hn::LoadU(d, p + 1), hn::LoadU(d, p)));
}

// The third byte of each byte's pixel for vector v of a group starting at p, picked within each
// 16-byte block from a window of the group's bytes: a block whose first byte has place q holds
// all the third bytes it needs in the 16 bytes from 2 − q on, as 16 is one more than a multiple
// of three; the last block's place is 2, so no window leaves the group.
template <class D>
HWY_INLINE hn::Vec<D> ThirdsOf(D d, const std::uint8_t* p, std::size_t v) {
  constexpr std::size_t kBlocks = hn::MaxLanes(D()) / 16;
  static_assert(kBlocks == 1 || kBlocks == 2, "vectors of one or two 16-byte blocks");
  // Byte j of a block whose first byte has place q takes byte j + q − (q + j) mod 3 of its
  // window; block k's first byte has place k mod 3.
  alignas(32) static constexpr std::array<std::uint8_t, 3 * 2 * 16> kPick = [] {
    std::array<std::uint8_t, 3 * 2 * 16> pick{};
    for (std::size_t k = 0; k < 6; ++k) {
      for (std::size_t j = 0; j < 16; ++j)
        pick[16 * k + j] = static_cast<std::uint8_t>(j + k % 3 - (k % 3 + j) % 3);
    }
    return pick;
  }();
  const hn::Full128<std::uint8_t> block;
  auto window = [&](std::size_t k) { return hn::LoadU(block, p + 16 * k + 2 - k % 3); };
  hn::Vec<D> windows;
  if constexpr (kBlocks == 1)
    windows = window(v);
  else
    windows = hn::Combine(d, window(2 * v + 1), window(2 * v));
  return hn::TableLookupBytes(windows, hn::LoadU(d, kPick.data() + v * hn::Lanes(d)));
}

// The two other bytes of each byte's pixel: the next one unless the byte is the pixel's last
// (then the one before), and the one two ahead, one before or two before by its place.
struct Others {
  V8 one;
  V8 two;
};
HWY_INLINE Others OthersOf(D8 d, const std::uint8_t* p, M8 first, M8 second) {
  const V8 before = hn::LoadU(d, p - 1);
  return {hn::IfThenElse(hn::Or(first, second), hn::LoadU(d, p + 1), before),
          hn::IfThenElse(first, hn::LoadU(d, p + 2),
                         hn::IfThenElse(second, before, hn::LoadU(d, p - 2)))};
}

// d + (((v − d) × l) >> 8) per byte, the shift flooring, is the high byte of
// d × (256 − l) + v × l, which lies in 0..65280.
#if HWY_TARGET == HWY_AVX2 || HWY_TARGET == HWY_SSE4 || HWY_TARGET == HWY_SSSE3
// x86 multiplies unsigned by signed bytes and adds each pair in one step. With d and v moved to
// signed bytes (less 128) and the weights 256 − l and l beside them, the pair's sum is that value
// less 32768, within a signed 16-bit lane; its high byte, its top bit turned, is the result. At
// l = 0 the weight 256 does not fit a byte, and the result is d.
HWY_INLINE V16 MulAddPairs(V8 weights, V8 bytes) {
#if HWY_TARGET == HWY_AVX2
  return V16{_mm256_maddubs_epi16(weights.raw, bytes.raw)};
#else
  return V16{_mm_maddubs_epi16(weights.raw, bytes.raw)};
#endif
}

// The high bytes of the 16-bit lanes of the halves InterleaveLower and InterleaveUpper made,
// back in their order.
HWY_INLINE V8 HighBytesOfHalves(V16 lower, V16 upper) {
  const V16 lo = hn::ShiftRight<8>(lower);
  const V16 hi = hn::ShiftRight<8>(upper);
#if HWY_TARGET == HWY_AVX2
  return V8{_mm256_packus_epi16(lo.raw, hi.raw)};
#else
  return V8{_mm_packus_epi16(lo.raw, hi.raw)};
#endif
}

HWY_INLINE V8 Blend(D8 d8, V8 dest, V8 value, V8 level) {
  const V8 bias = hn::Set(d8, 0x80);
  const V8 d = hn::Xor(dest, bias);
  const V8 v = hn::Xor(value, bias);
  const V8 rest = hn::Sub(hn::Zero(d8), level);
  const V16 lower =
      MulAddPairs(hn::InterleaveLower(d8, rest, level), hn::InterleaveLower(d8, d, v));
  const V16 upper =
      MulAddPairs(hn::InterleaveUpper(d8, rest, level), hn::InterleaveUpper(d8, d, v));
  const V8 blended = hn::Xor(HighBytesOfHalves(lower, upper), bias);
  return hn::IfThenElse(hn::Eq(level, hn::Zero(d8)), dest, blended);
}
#else
// Written as d × 256 + (v − d) × l in 16-bit lanes, two bytes to a lane; the lane's wrapping
// arithmetic is exact.
HWY_INLINE V8 Blend(D8 d8, V8 dest, V8 value, V8 level) {
  const D16 d16;
  const V16 dw = hn::BitCast(d16, dest);
  const V16 vw = hn::BitCast(d16, value);
  const V16 lw = hn::BitCast(d16, level);
  const V16 lowByte = hn::Set(d16, 0x00FF);
  const V16 highByte = hn::Set(d16, 0xFF00);
  const V16 dl = hn::And(dw, lowByte);
  const V16 low = hn::ShiftRight<8>(hn::Add(
      hn::ShiftLeft<8>(dw), hn::Mul(hn::Sub(hn::And(vw, lowByte), dl), hn::And(lw, lowByte))));
  const V16 dh = hn::ShiftRight<8>(dw);
  const V16 high =
      hn::And(hn::Add(hn::And(dw, highByte),
                      hn::Mul(hn::Sub(hn::ShiftRight<8>(vw), dh), hn::ShiftRight<8>(lw))),
              highByte);
  return hn::BitCast(d8, hn::Or(high, low));
}
#endif

// The grey value of the pixels whose three bytes are the lanes of b, g and r: the sums in 16-bit
// lanes, divided by three as the high half of a product with ⌈65536 / 3⌉ (exact for sums up to
// 765).
HWY_INLINE V8 GreyOfPixels(D8 d8, V8 b, V8 g, V8 r) {
  const D16 d16;
  const V16 b16 = hn::BitCast(d16, b);
  const V16 g16 = hn::BitCast(d16, g);
  const V16 r16 = hn::BitCast(d16, r);
  const V16 lowByte = hn::Set(d16, 0x00FF);
  const V16 third = hn::Set(d16, 21846);
  const V16 lowSum =
      hn::Add(hn::Add(hn::And(b16, lowByte), hn::And(g16, lowByte)), hn::And(r16, lowByte));
  const V16 highSum =
      hn::Add(hn::Add(hn::ShiftRight<8>(b16), hn::ShiftRight<8>(g16)), hn::ShiftRight<8>(r16));
  return hn::BitCast(
      d8, hn::Or(hn::MulHigh(lowSum, third), hn::ShiftLeft<8>(hn::MulHigh(highSum, third))));
}

// The grey value of each byte's pixel, from the byte and its pixel's two others.
HWY_INLINE V8 GreyOf(D8 d8, const std::uint8_t* s, M8 first, M8 second) {
  const Others others = OthersOf(d8, s, first, second);
  return GreyOfPixels(d8, hn::LoadU(d8, s), others.one, others.two);
}

enum class Kind { kClear, kOpaque, kBlend, kMixed };

// What a group's flags hold. A blended pixel's opaque flag does not matter.
HWY_INLINE Kind GroupKind(D8 d, const std::uint8_t* opaque, const std::uint8_t* blend) {
  const M8 unblended = hn::Eq(hn::LoadU(d, blend), hn::Zero(d));
  if (hn::AllFalse(d, unblended))
    return Kind::kBlend;
  if (!hn::AllTrue(d, unblended))
    return Kind::kMixed;
  const M8 clear = hn::Eq(hn::LoadU(d, opaque), hn::Zero(d));
  if (hn::AllTrue(d, clear))
    return Kind::kClear;
  return hn::AllFalse(d, clear) ? Kind::kOpaque : Kind::kMixed;
}

// A mixed group's flags, each spread over its pixel's three bytes (0xFF where set).
struct SpreadFlags {
  HWY_ALIGN std::uint8_t blend[3 * kMaxLanes];
  HWY_ALIGN std::uint8_t opaque[3 * kMaxLanes];

  SpreadFlags(D8 d, const std::uint8_t* opaqueFlags, const std::uint8_t* blendFlags) {
    Spread(d, blendFlags, blend);
    Spread(d, opaqueFlags, opaque);
  }
  static void Spread(D8 d, const std::uint8_t* flags, std::uint8_t* to) {
    const V8 set = hn::VecFromMask(d, hn::Ne(hn::LoadU(d, flags), hn::Zero(d)));
    hn::StoreInterleaved3(set, set, set, d, to);
  }
  M8 Blended(D8 d, std::size_t at) const { return hn::MaskFromVec(hn::Load(d, blend + at)); }
  M8 Opaque(D8 d, std::size_t at) const { return hn::MaskFromVec(hn::Load(d, opaque + at)); }
};

// One group of pixels: dest, colour and alpha at its first byte, flags at its first pixel.
// Colour and alpha have two readable bytes on either side of the group.
struct Group {
  std::uint8_t* d;
  const std::uint8_t* s;
  const std::uint8_t* a;
  const std::uint8_t* opaque;
  const std::uint8_t* blend;
};

// Which plane a row reads beyond its vectors: none, or the alpha or colour plane on both sides.
enum class Around { kNone, kAlpha, kColour };

// Runs work(group) over every group of a row. At the row's ends, the plane read around the group
// is copied into a padded buffer where the reads would leave the row; the short group at the end
// is worked on padded copies of every plane, its missing pixels clear.
template <Around kAround, class Work>
HWY_INLINE void ForEachGroup(D8 d, std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
                             const std::uint8_t* opaque, const std::uint8_t* blend, int count,
                             Work&& work) {
  const int n = static_cast<int>(hn::Lanes(d));
  const std::size_t groupBytes = 3 * static_cast<std::size_t>(n);
  HWY_ALIGN std::uint8_t paddedColour[3 * kMaxLanes + 4];
  HWY_ALIGN std::uint8_t paddedAlpha[3 * kMaxLanes + 4];
  // A full group's copy sets its bytes and the two on either side; the short group clears the
  // buffers first, as its vectors read past its bytes.
  auto padded = [&](const std::uint8_t* from, std::size_t bytes, std::uint8_t* to) {
    to[0] = to[1] = 0;
    std::memcpy(to + 2, from, bytes);
    to[bytes + 2] = to[bytes + 3] = 0;
    return to + 2;
  };
  constexpr bool kPadded = kAround != Around::kNone;
  constexpr bool kColour = kAround == Around::kColour;
  HWY_ALIGN std::uint8_t tailDest[3 * kMaxLanes];
  HWY_ALIGN std::uint8_t tailOpaque[kMaxLanes];
  HWY_ALIGN std::uint8_t tailBlend[kMaxLanes];
  for (int i = 0; i < count; i += n) {
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    Group g{dest + at, s + at, a + at, opaque + i, blend + i};
    const bool full = i + n <= count;
    if (!full) {
      const auto left = static_cast<std::size_t>(count - i);
      std::memset(tailDest, 0, sizeof tailDest);
      std::memset(tailOpaque, 0, sizeof tailOpaque);
      std::memset(tailBlend, 0, sizeof tailBlend);
      std::memset(paddedColour, 0, sizeof paddedColour);
      std::memset(paddedAlpha, 0, sizeof paddedAlpha);
      std::memcpy(tailDest, g.d, 3 * left);
      std::memcpy(tailOpaque, g.opaque, left);
      std::memcpy(tailBlend, g.blend, left);
      g = Group{tailDest, padded(g.s, 3 * left, paddedColour), padded(g.a, 3 * left, paddedAlpha),
                tailOpaque, tailBlend};
    } else if (kPadded && (i + n == count || i == 0)) {
      if (kColour)
        g.s = padded(g.s, groupBytes, paddedColour);
      else
        g.a = padded(g.a, groupBytes, paddedAlpha);
    }
    // One call, so that the work is compiled into the loop.
    work(g);
    if (!full)
      std::memcpy(dest + at, tailDest, 3 * static_cast<std::size_t>(count - i));
  }
}

// Blends a group whose every byte's level is level(v, at) for its vector v at byte at: all of it
// when wholly blended, else through the spread flags.
template <class Value, class Level>
HWY_INLINE void BlendGroup(D8 d, const Group& g, Kind kind, Value&& value, Level&& level) {
  const std::size_t n = hn::Lanes(d);
  if (kind == Kind::kBlend) {
    for (std::size_t v = 0; v < 3; ++v) {
      const std::size_t at = v * n;
      hn::StoreU(Blend(d, hn::LoadU(d, g.d + at), value(v, at), level(v, at)), d, g.d + at);
    }
    return;
  }
  const SpreadFlags flags(d, g.opaque, g.blend);
  for (std::size_t v = 0; v < 3; ++v) {
    const std::size_t at = v * n;
    const V8 dest = hn::LoadU(d, g.d + at);
    const V8 source = value(v, at);
    const V8 blended = Blend(d, dest, source, level(v, at));
    const V8 unblended = hn::IfThenElse(flags.Opaque(d, at), source, dest);
    hn::StoreU(hn::IfThenElse(flags.Blended(d, at), blended, unblended), d, g.d + at);
  }
}

// Rows that blend towards the colour: clear groups are skipped, opaque ones copied, the others
// blended at level(alpha, v, at) for vector v at byte at of a group whose alpha starts there.
template <Around kAround, class Level>
HWY_INLINE void ColourRow(D8 d, std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
                          const std::uint8_t* opaque, const std::uint8_t* blend, int count,
                          Level&& level) {
  const std::size_t n = hn::Lanes(d);
  ForEachGroup<kAround>(d, dest, s, a, opaque, blend, count, [&](const Group& g) {
    const Kind kind = GroupKind(d, g.opaque, g.blend);
    if (kind == Kind::kClear)
      return;
    if (kind == Kind::kOpaque) {
      std::memcpy(g.d, g.s, 3 * n);
      return;
    }
    BlendGroup(
        d, g, kind, [&](std::size_t, std::size_t at) { return hn::LoadU(d, g.s + at); },
        [&](std::size_t v, std::size_t at) { return level(g.a, v, at); });
  });
}

void CopyModeRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
                 const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  const D8 d;
  // Every channel blends at the pixel's third alpha.
  ColourRow<Around::kNone>(
      d, dest, s, a, opaque, blend, count,
      [&](const std::uint8_t* alpha, std::size_t v, std::size_t) { return ThirdsOf(d, alpha, v); });
}

void CutRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
            const std::uint8_t* opaque, const std::uint8_t* blend, int count, int cut) {
  const D8 d;
  const Phases ph = MakePhases(d);
  const V8 cutBy = hn::Set(d, static_cast<std::uint8_t>(cut));
  // Pixels with one alpha blend at it; the others at their third alpha less the cut, which at 0
  // or below leaves them.
  ColourRow<Around::kAlpha>(
      d, dest, s, a, opaque, blend, count,
      [&](const std::uint8_t* alpha, std::size_t v, std::size_t at) {
        const V8 self = hn::LoadU(d, alpha + at);
        const Others others = OthersOf(d, alpha + at, ph.first[v], ph.second[v]);
        const M8 uniform = hn::And(hn::Eq(self, others.one), hn::Eq(self, others.two));
        const V8 third = ThirdOf(d, alpha + at, ph.first[v], ph.second[v]);
        return hn::IfThenElse(uniform, self, hn::SaturatedSub(third, cutBy));
      });
}

void GreyRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
             const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  const D8 d;
  const Phases ph = MakePhases(d);
  const std::size_t n = hn::Lanes(d);
  ForEachGroup<Around::kColour>(d, dest, s, a, opaque, blend, count, [&](const Group& g) {
    const Kind kind = GroupKind(d, g.opaque, g.blend);
    if (kind == Kind::kClear)
      return;
    auto grey = [&](std::size_t v, std::size_t at) {
      return GreyOf(d, g.s + at, ph.first[v], ph.second[v]);
    };
    if (kind == Kind::kOpaque) {
      for (std::size_t v = 0; v < 3; ++v)
        hn::StoreU(grey(v, v * n), d, g.d + v * n);
      return;
    }
    // Grey blends every channel at its own alpha.
    BlendGroup(d, g, kind, grey,
               [&](std::size_t, std::size_t at) { return hn::LoadU(d, g.a + at); });
  });
}

// A row through the opaque flags alone: each byte of an opaque pixel becomes value(byte, colour
// byte), the others are kept; the short end goes to the per-pixel form rest.
template <class Value, class Rest>
HWY_INLINE void OpaqueFlagsRow(D8 d, std::uint8_t* dest, const std::uint8_t* s,
                               const std::uint8_t* opaque, int count, Value&& value, Rest&& rest) {
  const int n = static_cast<int>(hn::Lanes(d));
  const std::size_t groupBytes = 3 * static_cast<std::size_t>(n);
  int i = 0;
  for (; i + n <= count; i += n) {
    const M8 clear = hn::Eq(hn::LoadU(d, opaque + i), hn::Zero(d));
    if (hn::AllTrue(d, clear))
      continue;
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    const bool all = hn::AllFalse(d, clear);
    HWY_ALIGN std::uint8_t set[3 * kMaxLanes];
    if (!all)
      SpreadFlags::Spread(d, opaque + i, set);
    for (std::size_t v = 0; v < groupBytes; v += static_cast<std::size_t>(n)) {
      const V8 was = hn::LoadU(d, dest + at + v);
      const V8 out = value(was, hn::LoadU(d, s + at + v));
      hn::StoreU(all ? out : hn::IfThenElse(hn::MaskFromVec(hn::Load(d, set + v)), out, was), d,
                 dest + at + v);
    }
  }
  const std::size_t at = 3 * static_cast<std::size_t>(i);
  rest(dest + at, s + at, opaque + i, count - i);
}

void MaskedCopyRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* opaque,
                   int count) {
  OpaqueFlagsRow(
      D8(), dest, s, opaque, count, [](V8, V8 colour) { return colour; }, MaskedCopyReference);
}

void GreyCopyRow(std::uint8_t* dest, const std::uint8_t* s, int count) {
  const D8 d;
  const int n = static_cast<int>(hn::Lanes(d));
  int i = 0;
  for (; i + n <= count; i += n) {
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    V8 b, g, r;
    hn::LoadInterleaved3(d, s + at, b, g, r);
    const V8 grey = GreyOfPixels(d, b, g, r);
    hn::StoreInterleaved3(grey, grey, grey, d, dest + at);
  }
  const std::size_t at = 3 * static_cast<std::size_t>(i);
  GreyCopyReference(dest + at, s + at, count - i);
}

void GreyMaskedRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* opaque,
                   int count) {
  const D8 d;
  const int n = static_cast<int>(hn::Lanes(d));
  int i = 0;
  for (; i + n <= count; i += n) {
    const M8 clear = hn::Eq(hn::LoadU(d, opaque + i), hn::Zero(d));
    if (hn::AllTrue(d, clear))
      continue;
    const std::size_t at = 3 * static_cast<std::size_t>(i);
    V8 b, g, r;
    hn::LoadInterleaved3(d, s + at, b, g, r);
    const V8 grey = GreyOfPixels(d, b, g, r);
    V8 db = grey, dg = grey, dr = grey;
    if (!hn::AllFalse(d, clear)) {
      hn::LoadInterleaved3(d, dest + at, db, dg, dr);
      db = hn::IfThenElse(clear, db, grey);
      dg = hn::IfThenElse(clear, dg, grey);
      dr = hn::IfThenElse(clear, dr, grey);
    }
    hn::StoreInterleaved3(db, dg, dr, d, dest + at);
  }
  const std::size_t at = 3 * static_cast<std::size_t>(i);
  GreyMaskedReference(dest + at, s + at, opaque + i, count - i);
}

void LevelRow(std::uint8_t* dest, const std::uint8_t* s, int count, int level) {
  const D8 d;
  const std::size_t n = hn::Lanes(d);
  const std::size_t bytes = 3 * static_cast<std::size_t>(count);
  const V8 l = hn::Set(d, static_cast<std::uint8_t>(level));
  std::size_t j = 0;
  for (; j + n <= bytes; j += n)
    hn::StoreU(Blend(d, hn::LoadU(d, dest + j), hn::LoadU(d, s + j), l), d, dest + j);
  for (; j < bytes; ++j)
    dest[j] = static_cast<std::uint8_t>(pixel::Blend(dest[j], s[j], level));
}

void LevelMaskedRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* opaque,
                    int count, int level) {
  const D8 d;
  const V8 l = hn::Set(d, static_cast<std::uint8_t>(level));
  OpaqueFlagsRow(
      d, dest, s, opaque, count, [&](V8 was, V8 colour) { return Blend(d, was, colour, l); },
      [level](std::uint8_t* to, const std::uint8_t* from, const std::uint8_t* flags, int left) {
        LevelMaskedReference(to, from, flags, left, level);
      });
}

void LevelAlphaRow(std::uint8_t* dest, const std::uint8_t* s, const std::uint8_t* a,
                   const std::uint8_t* opaque, const std::uint8_t* blend, int count, int level) {
  const D8 d;
  const std::size_t n = hn::Lanes(d);
  const V8 l = hn::Set(d, static_cast<std::uint8_t>(level));
  ForEachGroup<Around::kNone>(d, dest, s, a, opaque, blend, count, [&](const Group& g) {
    const Kind kind = GroupKind(d, g.opaque, g.blend);
    if (kind == Kind::kClear)
      return;
    // A blended pixel moves by its channel's alpha, then by the level.
    auto throughAlpha = [&](V8 was, std::size_t at) {
      return Blend(d, was, Blend(d, was, hn::LoadU(d, g.s + at), hn::LoadU(d, g.a + at)), l);
    };
    if (kind != Kind::kMixed) {
      for (std::size_t at = 0; at < 3 * n; at += n) {
        const V8 was = hn::LoadU(d, g.d + at);
        hn::StoreU(
            kind == Kind::kBlend ? throughAlpha(was, at) : Blend(d, was, hn::LoadU(d, g.s + at), l),
            d, g.d + at);
      }
      return;
    }
    const SpreadFlags flags(d, g.opaque, g.blend);
    for (std::size_t at = 0; at < 3 * n; at += n) {
      const V8 was = hn::LoadU(d, g.d + at);
      const V8 opaqueOut =
          hn::IfThenElse(flags.Opaque(d, at), Blend(d, was, hn::LoadU(d, g.s + at), l), was);
      hn::StoreU(hn::IfThenElse(flags.Blended(d, at), throughAlpha(was, at), opaqueOut), d,
                 g.d + at);
    }
  });
}

#endif  // HWY_TARGET == HWY_SCALAR
}  // namespace HWY_NAMESPACE
}  // namespace quill::alpha_rows
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace quill::alpha_rows {

HWY_EXPORT(CopyModeRow);
HWY_EXPORT(CutRow);
HWY_EXPORT(GreyRow);
HWY_EXPORT(MaskedCopyRow);
HWY_EXPORT(GreyCopyRow);
HWY_EXPORT(GreyMaskedRow);
HWY_EXPORT(LevelRow);
HWY_EXPORT(LevelMaskedRow);
HWY_EXPORT(LevelAlphaRow);

// The grey value divides by three as a product with 21846 over 65536.
static_assert([] {
  for (int sum = 0; sum <= 3 * 255; ++sum) {
    if ((sum * 21846) >> 16 != sum / 3)
      return false;
  }
  return true;
}());

void CopyMode(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
              const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  HWY_DYNAMIC_DISPATCH(CopyModeRow)(d, s, a, opaque, blend, count);
}

void Cut(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
         const std::uint8_t* blend, int count, int cut) {
  HWY_DYNAMIC_DISPATCH(CutRow)(d, s, a, opaque, blend, count, cut);
}

void Grey(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a, const std::uint8_t* opaque,
          const std::uint8_t* blend, int count) {
  HWY_DYNAMIC_DISPATCH(GreyRow)(d, s, a, opaque, blend, count);
}

void Level(std::uint8_t* d, const std::uint8_t* s, int count, int level) {
  HWY_DYNAMIC_DISPATCH(LevelRow)(d, s, count, level);
}

void LevelMasked(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count,
                 int level) {
  HWY_DYNAMIC_DISPATCH(LevelMaskedRow)(d, s, opaque, count, level);
}

void LevelAlpha(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                const std::uint8_t* opaque, const std::uint8_t* blend, int count, int level) {
  HWY_DYNAMIC_DISPATCH(LevelAlphaRow)(d, s, a, opaque, blend, count, level);
}

void LevelReference(std::uint8_t* d, const std::uint8_t* s, int count, int level) {
  for (int j = 0; j < 3 * count; ++j)
    d[j] = static_cast<std::uint8_t>(pixel::Blend(d[j], s[j], level));
}

void LevelMaskedReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                          int count, int level) {
  for (int i = 0; i < count; ++i) {
    if (opaque[i] != 0)
      LevelReference(d + 3 * i, s + 3 * i, 1, level);
  }
}

void LevelAlphaReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                         const std::uint8_t* opaque, const std::uint8_t* blend, int count,
                         int level) {
  for (int i = 0; i < count; ++i) {
    for (int c = 3 * i; c < 3 * i + 3; ++c) {
      if (blend[i] != 0)
        d[c] = static_cast<std::uint8_t>(d[c] + (((((s[c] - d[c]) * a[c]) >> 8) * level) >> 8));
      else if (opaque[i] != 0)
        d[c] = static_cast<std::uint8_t>(pixel::Blend(d[c], s[c], level));
    }
  }
}

void MaskedCopy(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count) {
  HWY_DYNAMIC_DISPATCH(MaskedCopyRow)(d, s, opaque, count);
}

void GreyCopy(std::uint8_t* d, const std::uint8_t* s, int count) {
  HWY_DYNAMIC_DISPATCH(GreyCopyRow)(d, s, count);
}

void GreyCopyReference(std::uint8_t* d, const std::uint8_t* s, int count) {
  for (int i = 0; i < count; ++i) {
    const auto g = static_cast<std::uint8_t>(pixel::Grey(s + 3 * i));
    d[3 * i] = d[3 * i + 1] = d[3 * i + 2] = g;
  }
}

void GreyMasked(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque, int count) {
  HWY_DYNAMIC_DISPATCH(GreyMaskedRow)(d, s, opaque, count);
}

void GreyMaskedReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                         int count) {
  for (int i = 0; i < count; ++i) {
    if (opaque[i] != 0)
      GreyCopyReference(d + 3 * i, s + 3 * i, 1);
  }
}

void MaskedCopyReference(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                         int count) {
  for (int i = 0; i < count; ++i) {
    if (opaque[i] != 0)
      std::memcpy(d + 3 * i, s + 3 * i, 3);
  }
}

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

}  // namespace quill::alpha_rows
#endif  // HWY_ONCE
