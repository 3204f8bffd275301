// Hot path, kept whole: the row kernels of the distortions (span moves, gathers, the rotation's
// points) sit in one -O3 unit with the steps whose row loops they are inlined into.
// The distortion transitions 16 to 24: waves, zooms, a rotation and perspective turns of the
// two snapshots. They move pixels across the whole screen, so they need both snapshots to hold
// the whole screen; the floating-point work is per table entry or per row, the pixel passes
// are integer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "graphics/pixel_ops.h"

namespace quill {
namespace {

constexpr double kPi = 3.141592654;
constexpr int kMoveBlend = 200;  // a moved pixel keeps this much of the pixel it lands from
constexpr int kNoOffset = std::numeric_limits<int>::min();

// trunc(v) as an int, or kNoOffset for a value that is no number or does not fit.
int TruncOrNone(double v) {
  if (!(std::fabs(v) < 1e9))
    return kNoOffset;
  return static_cast<int>(std::trunc(v));
}

// The wave tables: trunc(fn(x) rounded to float × amplitude).
template <typename Fn>
void WaveOffsets(std::vector<int>& out, int count, int amplitude, Fn fn) {
  out.resize(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) {
    const float wave = static_cast<float>(fn(j));
    out[static_cast<std::size_t>(j)] = TruncOrNone(static_cast<double>(wave) * amplitude);
  }
}

// The first n (1 to 16) bytes of a block, in two stores that may overlap.
inline void StoreFirst(std::uint8_t* to, const std::uint8_t* block, std::size_t n) {
  if (n >= 8) {
    std::memcpy(to, block, 8);
    std::memcpy(to + n - 8, block + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, block, 4);
    std::memcpy(to + n - 4, block + n - 4, 4);
  } else {
    for (std::size_t k = 0; k < n; ++k)
      to[k] = block[k];
  }
}

// The rows MoveSpans takes at once.
constexpr std::size_t kMoveRows = 4;

// Columns [first, end) of a row that all move by b (first + b ≥ 0, end + b ≤ the width).
struct MoveSpan {
  int first, end, b;
  const std::uint8_t* source;  // the snapshot the moved pixels come from, at the row's start
};

// BlendUnsigned(src, shown, kMoveBlend).
constexpr std::uint8_t MoveByte(std::uint32_t src, std::uint32_t shown) {
  return static_cast<std::uint8_t>((src * (256 - kMoveBlend) + shown * kMoveBlend) >> 8);
}
static_assert(MoveByte(17, 250) == pixel::BlendUnsigned(17, 250, kMoveBlend) &&
              MoveByte(255, 0) == pixel::BlendUnsigned(255, 0, kMoveBlend));

// 16 bytes of a row (a vector of the compiler's own, so that the blocks of the moves are done
// in vector registers).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

inline Bytes16 Load16(const std::uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}

inline void Store16(std::uint8_t* p, Bytes16 v) {
  std::memcpy(p, &v, 16);
}

// BlendUnsigned(src, shown, kMoveBlend) is shown + floor((src − shown) × (256 − kMoveBlend) / 256)
// (shown × 256 is a whole multiple of 256): one product in signed 16-bit lanes instead of two.
constexpr bool SignedMoveMatches() {
  for (int src = 0; src < 256; ++src) {
    for (int shown = 0; shown < 256; ++shown) {
      if (shown + (((src - shown) * (256 - kMoveBlend)) >> 8) !=
          pixel::BlendUnsigned(static_cast<std::uint8_t>(src), static_cast<std::uint8_t>(shown),
                               kMoveBlend))
        return false;
    }
  }
  return true;
}
static_assert(SignedMoveMatches());

// 16 moved bytes: the source's, keeping kMoveBlend of what the row showed.
inline Bytes16 MoveBlock(Bytes16 src, Bytes16 shown) {
  using Shorts16 = std::int16_t __attribute__((vector_size(32)));
  const Shorts16 s = __builtin_convertvector(src, Shorts16);
  const Shorts16 d = __builtin_convertvector(shown, Shorts16);
  const Shorts16 moved = d + (((s - d) * (256 - kMoveBlend)) >> 8);
  return __builtin_convertvector(moved, Bytes16);
}

// A span moving left or not at all reads only what the row showed before it: 16 bytes at a time,
// each block read before the block before it is written (a write lands less than 16 bytes behind
// the next read, and a read of bytes still being written stalls the processor).
inline void MoveBack(std::uint8_t* to, const std::uint8_t* src, const std::uint8_t* shown,
                     std::size_t bytes) {
  Bytes16 next = Load16(shown);
  std::size_t i = 0;
  for (; i + 32 <= bytes; i += 16) {
    const Bytes16 current = next;
    next = Load16(shown + i + 16);
    Store16(to + i, MoveBlock(Load16(src + i), current));
  }
  // The last full block, then the bytes left, from the last 16 bytes of the span.
  const std::size_t rest = bytes - i - 16;
  const Bytes16 last = Load16(shown + bytes - 16);
  Store16(to + i, MoveBlock(Load16(src + i), next));
  if (rest != 0) {
    std::uint8_t block[16];
    Store16(block, MoveBlock(Load16(src + bytes - 16), last));
    StoreFirst(to + bytes - rest, block + 16 - rest, rest);
  }
}

// A span moving right by b reads, from 3b bytes on, what it wrote itself 3b bytes before: it is
// made in rounds of 3b bytes, each from the round before, 16 bytes at a time from the round's end
// back (so that no block reads bytes that a later write covers in part). The last block of a
// round writes on into the next one, which writes those bytes again; what it writes past the
// span is put back.
inline void MoveOn(std::uint8_t* row, const std::uint8_t* src, std::size_t start, std::size_t bytes,
                   std::size_t round, std::size_t rows, std::size_t stride) {
  std::uint8_t after[kMoveRows][16];
  for (std::size_t k = 0; k < rows; ++k)
    std::memcpy(after[k], row + k * stride + start + round + bytes, 16);
  for (std::size_t r = 0; r < bytes; r += round) {
    const std::size_t pieces = std::min(round, bytes - r);
    for (std::size_t o = (pieces - 1) / 16 * 16 + 16; o != 0;) {
      o -= 16;
      for (std::size_t k = 0; k < rows; ++k) {
        std::uint8_t* shown = row + k * stride + start + r + o;
        Store16(shown + round, MoveBlock(Load16(src + k * stride + r + o), Load16(shown)));
      }
    }
  }
  for (std::size_t k = 0; k < rows; ++k)
    std::memcpy(row + k * stride + start + round + bytes, after[k], 16);
}

// Moves the spans of up to kMoveRows rows in order: pixel x lands at x + b, keeping kMoveBlend
// of what its row shows at x when it is read (pixels already moved in this row included). The
// rows go through a span together: a move to the right waits on what it wrote a round before,
// and the rows' rounds do not wait on each other.
void MoveSpans(std::uint8_t* row, std::size_t rows, const MoveSpan* spans, std::size_t count,
               std::size_t sourceOffset, std::size_t stride) {
  for (std::size_t n = 0; n < count; ++n) {
    const MoveSpan& span = spans[n];
    const std::size_t start = static_cast<std::size_t>(span.first) * 3;
    const std::size_t bytes = static_cast<std::size_t>(span.end - span.first) * 3;
    const std::uint8_t* src = span.source + sourceOffset + start;
    const std::ptrdiff_t lag = static_cast<std::ptrdiff_t>(span.b) * 3;
    if (span.b > 0 && bytes >= 16 && start + lag + bytes + 16 <= stride) {
      MoveOn(row, src, start, bytes, static_cast<std::size_t>(lag), rows, stride);
      continue;
    }
    if (bytes == 3) {
      // One pixel, the commonest span of the steep waves: its three bytes are read before any
      // is written (a move of b ≠ 0 lands at least three bytes away).
      for (std::size_t k = 0; k < rows; ++k) {
        std::uint8_t* shown = row + k * stride + start;
        const std::uint8_t* from = src + k * stride;
        const std::uint8_t moved[3] = {MoveByte(from[0], shown[0]), MoveByte(from[1], shown[1]),
                                       MoveByte(from[2], shown[2])};
        std::memcpy(shown + lag, moved, 3);
      }
      continue;
    }
    for (std::size_t k = 0; k < rows; ++k) {
      std::uint8_t* shown = row + k * stride + start;
      const std::uint8_t* from = src + k * stride;
      if (span.b <= 0 && bytes >= 16) {
        MoveBack(shown + lag, from, shown, bytes);
      } else {
        // Short spans, and those whose blocks would reach past the row, a byte at a time (in
        // 32-bit arithmetic: the compiler would multiply bytes in the one 8-bit register).
        for (std::size_t i = 0; i < bytes; ++i)
          shown[i + lag] = MoveByte(from[i], shown[i]);
      }
    }
  }
}

// A row shifted by b: pixels leaving the row are dropped; the part of the row nothing lands on
// keeps what it showed.
void ShiftRow(std::uint8_t* back, const std::uint8_t* src, int w, int b) {
  if (b == kNoOffset)
    return;
  const MoveSpan span{std::max(0, -b), std::min(w, w - b), b, src};
  if (span.first < span.end)
    MoveSpans(back, 1, &span, 1, 0, static_cast<std::size_t>(w) * 3);
}

// Copies pixels [first, end) of a row from the source bytes at offsets[j]. Four bytes move at a
// time, the fourth overwritten by the next pixel, except for the span's last pixel and on the
// source's last row (whose last pixel has no byte after it).
void GatherSpan(std::uint8_t* __restrict row, const std::uint8_t* __restrict from,
                const std::ptrdiff_t* __restrict offsets, int first, int end, bool lastSourceRow) {
  if (first >= end)
    return;
  int j = first;
  if (!lastSourceRow) {
    for (; j + 1 < end; ++j)
      std::memcpy(row + 3 * j, from + offsets[j], 4);
  }
  for (; j < end; ++j)
    std::memcpy(row + 3 * j, from + offsets[j], 3);
}

// The first and end column of the run of columns whose offset is not negative: the tables of
// the zooms grow with the column, so the columns inside the screen are one run.
// (Callers copy them into plain ints: clang 14 cannot capture structured bindings in the row
// bands' lambdas.)
std::pair<int, int> InsideColumns(const std::vector<std::ptrdiff_t>& offsets) {
  const auto w = static_cast<int>(offsets.size());
  int first = 0;
  while (first < w && offsets[static_cast<std::size_t>(first)] < 0)
    ++first;
  int end = first;
  while (end < w && offsets[static_cast<std::size_t>(end)] >= 0)
    ++end;
  return {first, end};
}

// n bytes moved toward the background's: they keep kMoveBlend of what they showed.
void MoveToward(std::uint8_t* __restrict p, const std::uint8_t* __restrict bg, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    p[i] = pixel::BlendUnsigned(bg[i], p[i], kMoveBlend);
}

// Where no source pixel lands: the pixel moves toward the background picture when one covers
// the screen, else toward the background colour (kept as a row of it, so that a span of a row
// is one pass over bytes).
struct BackgroundFill {
  const std::uint8_t* picture = nullptr;
  std::vector<std::uint8_t> colourRow;
  std::size_t stride = 0;
  // Bytes [begin, end) of screen row r.
  void Apply(std::uint8_t* back, int r, std::size_t begin, std::size_t end) const {
    const std::uint8_t* bg = picture != nullptr ? picture + r * stride : colourRow.data();
    MoveToward(back + r * stride + begin, bg + begin, end - begin);
  }
  // The row but for the columns [first, end).
  void ApplyAround(std::uint8_t* back, int r, int first, int end) const {
    if (first >= end) {
      Apply(back, r, 0, stride);
      return;
    }
    Apply(back, r, 0, static_cast<std::size_t>(first) * 3);
    Apply(back, r, static_cast<std::size_t>(end) * 3, stride);
  }
};

BackgroundFill MakeBackgroundFill(const CDraw& d) {
  BackgroundFill fill;
  fill.stride = static_cast<std::size_t>(d.Width()) * 3;
  const auto bytes = fill.stride * d.Height();
  const CPicture* bg = d.BackgroundPicture();
  if (d.BackgroundPictureNumber() != -1 && bg != nullptr && bg->width == d.Width() &&
      bg->height == d.Height() && static_cast<std::size_t>(bg->colourPlane.capacity()) >= bytes) {
    fill.picture = bg->colourPlane.data();
    return fill;
  }
  const std::uint8_t colour[3] = {static_cast<std::uint8_t>(d.BackgroundColour() >> 16),
                                  static_cast<std::uint8_t>(d.BackgroundColour() >> 8),
                                  static_cast<std::uint8_t>(d.BackgroundColour())};
  fill.colourRow.resize(fill.stride);
  for (std::size_t i = 0; i < fill.stride; ++i)
    fill.colourRow[i] = colour[i % 3];
  return fill;
}

}  // namespace

void CDraw::FinishDistortion() {
  CompleteTransition();
  displayChanged = 0;
  transition_.zoomStamp.zoomRunning = 0;
}

bool CDraw::EndDistortionAt(int s) {
  if (s < transition_.stepCount && SnapshotsCoverScreen())
    return false;
  FinishDistortion();
  return true;
}

void CDraw::StepRipple() {
  const int s = transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const int amplitude = s <= 240 ? s : 480 - s;
  const CPicture& source = s > h / 2 ? *transition_.newScreen : *transition_.oldScreen;
  const int period = std::abs(h - 2 * s);
  ++transition_.stepIndex;
  // The period is 0 once in the run: that step draws nothing.
  if (period == 0)
    return;
  std::vector<int> offsets;
  WaveOffsets(offsets, h, amplitude,
              [&](int j) { return std::cos(static_cast<double>(j) / period); });
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  rowWorkers->ForRows(h, w, [&](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r)
      ShiftRow(pixels + r * stride, source.colourPlane.data() + r * stride, w,
               offsets[static_cast<std::size_t>(r)]);
  });
}

void CDraw::StepZoomThrough() {
  const int s = ++transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const std::int64_t f = s <= 15 ? s : 30 - s;
  const CPicture& source = s <= 15 ? *transition_.oldScreen : *transition_.newScreen;
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const std::uint8_t* from = source.colourPlane.data();
  std::vector<std::ptrdiff_t> offsets(static_cast<std::size_t>(w));
  for (int j = 0; j < w; ++j) {
    const std::int64_t sx = w / 2 + f * (j - w / 2);
    offsets[static_cast<std::size_t>(j)] =
        sx >= 0 && sx < w ? static_cast<std::ptrdiff_t>(sx) * 3 : -1;
  }
  const auto run = InsideColumns(offsets);
  const int first = run.first;
  const int end = run.second;
  rowWorkers->ForRows(h, w, [&](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r) {
      const std::int64_t sy = f * (r - h / 2) + h / 2;
      if (sy < 0 || sy >= h) {
        fill.Apply(pixels, r, 0, stride);
        continue;
      }
      fill.ApplyAround(pixels, r, first, end);
      GatherSpan(pixels + r * stride, from + static_cast<std::size_t>(sy) * stride, offsets.data(),
                 first, end, sy == h - 1);
    }
  });
}

void CDraw::StepColumnWave(bool tangent) {
  const int s = transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const bool first = s <= 180;
  const int amplitude = first ? s / 10 : (360 - s) / 10;
  const int period = std::abs(180 - s);
  const std::uint8_t* primary =
      (first ? *transition_.oldScreen : *transition_.newScreen).colourPlane.data();
  // The tangent wave takes the pixels it moves left from the other snapshot.
  const std::uint8_t* secondary =
      tangent ? (first ? *transition_.newScreen : *transition_.oldScreen).colourPlane.data()
              : primary;
  ++transition_.stepIndex;
  if (period == 0)
    return;
  std::vector<int> offsets;
  WaveOffsets(offsets, w, amplitude, [&](int j) {
    const double a = static_cast<double>(j) / period;
    return tangent ? std::tan(a) : std::cos(a);
  });
  // The displacement depends on the column only: the row's columns fall into spans of one
  // displacement, each moved in column order.
  std::vector<MoveSpan> spans;
  for (int j = 0; j < w; ++j) {
    const int b = offsets[static_cast<std::size_t>(j)];
    if (b == kNoOffset || b < -j || b >= w - j)
      continue;
    if (!spans.empty() && spans.back().end == j && spans.back().b == b)
      ++spans.back().end;
    else
      spans.push_back({j, j + 1, b, b < 0 ? secondary : primary});
  }
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const int groups = (h + static_cast<int>(kMoveRows) - 1) / static_cast<int>(kMoveRows);
  rowWorkers->ForRows(groups, std::int64_t{w} * kMoveRows, [&](int firstGroup, int endGroup) {
    for (int g = firstGroup; g < endGroup; ++g) {
      const int r = g * static_cast<int>(kMoveRows);
      const auto rows = std::min(kMoveRows, static_cast<std::size_t>(h - r));
      MoveSpans(pixels + r * stride, rows, spans.data(), spans.size(), r * stride, stride);
    }
  });
}

void CDraw::StepWaveFade() {
  const int s = transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const int amplitude = s <= 180 ? s / 10 : (360 - s) / 10;
  const int phase = std::abs(h - 2 * s);
  std::vector<int> offsets;
  WaveOffsets(offsets, h, amplitude,
              [&](int j) { return std::cos(static_cast<double>(j + phase)); });
  ++transition_.stepIndex;
  const int level = static_cast<int>(std::trunc((s + 1) / 360.0 * 255));
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  rowWorkers->ForRows(h, w, [&, level, stride](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r) {
      const int b = offsets[static_cast<std::size_t>(r)];
      if (b == kNoOffset)
        continue;
      const int first = std::max(0, -b);
      const int end = std::min(w, w - b);
      if (first >= end)
        continue;
      const std::uint8_t* __restrict o =
          transition_.oldScreen->colourPlane.data() + r * stride + 3 * first;
      const std::uint8_t* __restrict n =
          transition_.newScreen->colourPlane.data() + r * stride + 3 * first;
      std::uint8_t* __restrict to = pixels + r * stride + 3 * (first + b);
      const std::size_t count = static_cast<std::size_t>(end - first) * 3;
      for (std::size_t i = 0; i < count; ++i)
        to[i] = static_cast<std::uint8_t>(pixel::Blend(o[i], n[i], level));
    }
  });
}

namespace {

// The rotation's source points for eight rows at once, as two groups of four: sx and sy of
// column j of row k of a group at [4j + k], the second group's 4w further on. A row's point
// moves on by (c, s) a column, added up in floating point in column order; a group's four sums
// are the lanes of one vector, and the two groups' additions do not wait on each other.
void RotationPoints(const double (&u0)[8], const double (&v0)[8], double c, double s, int w,
                    std::int32_t* sx, std::int32_t* sy) {
  using Doubles4 = double __attribute__((vector_size(32)));
  using Ints4 = std::int32_t __attribute__((vector_size(16)));
  Doubles4 u[2];
  Doubles4 v[2];
  std::memcpy(u, u0, sizeof u);
  std::memcpy(v, v0, sizeof v);
  const std::size_t second = static_cast<std::size_t>(w) * 4;
  for (int j = 0; j < w; ++j) {
    for (std::size_t g = 0; g < 2; ++g) {
      const Ints4 x = __builtin_convertvector(u[g], Ints4);
      const Ints4 y = __builtin_convertvector(v[g], Ints4);
      std::memcpy(sx + g * second + 4 * j, &x, sizeof x);
      std::memcpy(sy + g * second + 4 * j, &y, sizeof y);
      u[g] += c;
      v[g] += s;
    }
  }
}

// The first of [lo, hi) where a predicate that turns from false to true once holds, else hi.
template <typename Holds>
int FirstWhere(int lo, int hi, Holds holds) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (holds(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

void CDraw::StepQuadrantRotation() {
  if (EndDistortionAt(transition_.stepIndex))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const double theta = transition_.stepIndex * kPi / 180.0;
  const double c = std::cos(theta);
  const double sn = std::sin(theta);
  const int cx = w / 2;
  const int cy = h / 2;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const std::uint8_t* from = transition_.oldScreen->colourPlane.data();
  const std::uint8_t* fresh = transition_.newScreen->colourPlane.data();
  const auto start = [&](int r, double& u, double& v) {
    const double dy = r + 1 - cy;
    u = std::trunc(-cx * c - dy * sn) + cx;
    v = std::trunc(-cx * sn + dy * c) + cy;
  };
  // With c and s not negative the source points only move right and up along a row, so the
  // columns whose point lies in their own quadrant are one run in each half of the row. (At
  // 90° the cosine of the rounded angle is a hair below 0.)
  if (c < 0 || sn < 0) {
    rowWorkers->ForRows(h, w, [&](int firstRow, int endRow) {
      for (int r = firstRow; r < endRow; ++r) {
        double u = 0;
        double v = 0;
        start(r, u, v);
        const bool lower = r < cy;
        const int yLow = lower ? 0 : cy;
        const int yHigh = lower ? cy : h;
        std::uint8_t* row = pixels + r * stride;
        for (int j = 0; j < w; ++j, u += c, v += sn) {
          const int sx = static_cast<int>(u);
          const int sy = static_cast<int>(v);
          const bool left = j < cx;
          const bool same =
              sy >= yLow && sy < yHigh && (left ? sx >= 0 && sx < cx : sx >= cx && sx < w);
          const std::uint8_t* p = same ? from + static_cast<std::size_t>(sy) * stride + 3 * sx
                                       : fresh + r * stride + 3 * j;
          std::memcpy(row + 3 * j, p, 3);
        }
      }
    });
  } else {
    const std::size_t plane = stride * static_cast<std::size_t>(h);
    // Eight rows at a time, so the bands are of whole groups of eight.
    rowWorkers->ForRows((h + 7) / 8, std::int64_t{w} * 8, [&](int firstGroup, int endGroup) {
      std::vector<std::int32_t> xs(static_cast<std::size_t>(w) * 8);
      std::vector<std::int32_t> ys(static_cast<std::size_t>(w) * 8);
      for (int r0 = firstGroup * 8; r0 < endGroup * 8 && r0 < h; r0 += 8) {
        double u0[8];
        double v0[8];
        for (int k = 0; k < 8; ++k)
          start(std::min(r0 + k, h - 1), u0[k], v0[k]);
        RotationPoints(u0, v0, c, sn, w, xs.data(), ys.data());
        for (int k = 0; k < 8 && r0 + k < h; ++k) {
          const int r = r0 + k;
          const std::size_t lane =
              static_cast<std::size_t>(k / 4) * 4 * static_cast<std::size_t>(w) +
              static_cast<std::size_t>(k % 4);
          const std::int32_t* x = xs.data() + lane;
          const std::int32_t* y = ys.data() + lane;
          const bool lower = r < cy;
          const int yLow = lower ? 0 : cy;
          const int yHigh = lower ? cy : h;
          std::uint8_t* row = pixels + r * stride;
          const std::uint8_t* freshRow = fresh + r * stride;
          // Columns [lo, hi) of one half, whose own columns of the old screen are [xLow, xHigh).
          const auto half = [&](int lo, int hi, int xLow, int xHigh) {
            const int first =
                FirstWhere(lo, hi, [&](int j) { return x[4 * j] >= xLow && y[4 * j] >= yLow; });
            const int end = std::max(first, FirstWhere(lo, hi, [&](int j) {
                                       return x[4 * j] >= xHigh || y[4 * j] >= yHigh;
                                     }));
            std::memcpy(row + 3 * lo, freshRow + 3 * lo, static_cast<std::size_t>(first - lo) * 3);
            const auto source = [&](int j) {
              return static_cast<std::size_t>(y[4 * j]) * stride +
                     3 * static_cast<std::size_t>(x[4 * j]);
            };
            // Four bytes a pixel, the fourth overwritten by the next one, but for the run's last
            // pixel, and for all when the old screen has no byte after the run's last source pixel
            // (the source points only move on along the run).
            int j = first;
            if (end - first > 1 && source(end - 1) + 4 <= plane) {
              for (; j + 1 < end; ++j)
                std::memcpy(row + 3 * j, from + source(j), 4);
            }
            for (; j < end; ++j)
              std::memcpy(row + 3 * j, from + source(j), 3);
            std::memcpy(row + 3 * end, freshRow + 3 * end, static_cast<std::size_t>(hi - end) * 3);
          };
          half(0, cx, 0, cx);
          half(cx, w, cx, w);
        }
      }
    });
  }
  transition_.stepIndex += 5;
  if (transition_.stepIndex >= transition_.stepCount)
    FinishDistortion();
}

void CDraw::StepPerspectiveTurn(bool page) {
  const int n = transition_.stepCount;
  const int s = ++transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const int half = std::max(n / 2, 1);
  const int q = w / half;
  const bool first = s <= n / 2;
  // A screen width that the step width divides would reach a zero width in the middle.
  const auto scale = [&](int x) { return static_cast<double>(w) / std::max(1, w - q * x); };
  double k = 1.0;
  double f = 0.0;
  double g = 0.0;
  double o = 0.0;
  if (page) {
    double e = 0.0;
    if (first) {
      k = scale(s);
      e = std::trunc(static_cast<double>(w - q * s));
      f = s / 50.0;
      g = s / 5000.0;
    } else {
      k = scale(n - s - 1);
      e = std::trunc(static_cast<double>(q * (n - s)));
      f = (n - s - 1) / 50.0;
      g = (n - 1 - s) / 5000.0;
    }
    o = std::trunc((w - e) * (1 - k));
  } else {
    const int x = first ? s : n - s;
    k = scale(x);
    f = x / 50.0;
    g = x / 5000.0;
    const double m = w - w / 2;
    o = std::trunc(m - m * k);
  }
  transition_.zoomStamp.zoomScale = k;
  // The source columns grow with the column: those inside the screen are one run.
  std::vector<std::ptrdiff_t> col(static_cast<std::size_t>(w));
  std::vector<double> depth(static_cast<std::size_t>(w));
  std::vector<double> lift(static_cast<std::size_t>(w));
  const double mid = h / 2;
  for (int i = 0; i < w; ++i) {
    const double c = o + std::trunc(i * k);
    col[static_cast<std::size_t>(i)] = c >= 0 && c < w ? static_cast<std::ptrdiff_t>(c) * 3 : -1;
    const double d = f + 1 + g * i;
    depth[static_cast<std::size_t>(i)] = d;
    lift[static_cast<std::size_t>(i)] = std::trunc(mid - mid * d);
  }
  const auto run = InsideColumns(col);
  const int firstColumn = run.first;
  const int endColumn = run.second;
  const CPicture& source = first ? *transition_.oldScreen : *transition_.newScreen;
  const std::uint8_t* from = source.colourPlane.data();
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const bool leftToRight = !page && first;
  const int inside = endColumn - firstColumn;
  // The source column of each drawn column, in the order the columns are visited.
  std::vector<std::ptrdiff_t> visited(static_cast<std::size_t>(inside));
  for (int i = 0; i < inside; ++i)
    visited[static_cast<std::size_t>(i)] =
        col[static_cast<std::size_t>(leftToRight ? firstColumn + i : endColumn - 1 - i)];
  // The source bytes of the columns a row draws. The depth index moves on with every column
  // drawn, so the first column whose source row leaves the screen stops the drawing: every later
  // column of the row gets the same source row. A row's sources run across many source rows, so
  // they are found and fetched into the cache a row ahead of the drawing.
  const auto plan = [&](int r, std::vector<std::ptrdiff_t>& sources) {
    int drawn = 0;
    for (; drawn < inside; ++drawn) {
      // trunc(y) lies in [0, h) exactly when y lies in (−1, h), and the conversion truncates.
      const double y =
          r * depth[static_cast<std::size_t>(drawn)] + lift[static_cast<std::size_t>(drawn)];
      if (!(y > -1.0 && y < h))
        break;
      const std::ptrdiff_t o =
          static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(stride) +
          visited[static_cast<std::size_t>(drawn)];
      sources[static_cast<std::size_t>(drawn)] = o;
      __builtin_prefetch(from + o);
    }
    return drawn;
  };
  rowWorkers->ForRows(h, w, [&](int firstRow, int endRow) {
    std::vector<std::ptrdiff_t> sources(static_cast<std::size_t>(inside));
    std::vector<std::ptrdiff_t> nextSources(static_cast<std::size_t>(inside));
    int nextDrawn = plan(firstRow, nextSources);
    for (int r = firstRow; r < endRow; ++r) {
      sources.swap(nextSources);
      const int drawn = nextDrawn;
      if (r + 1 < endRow)
        nextDrawn = plan(r + 1, nextSources);
      std::uint8_t* row = pixels + r * stride;
      if (leftToRight) {
        for (int i = 0; i < drawn; ++i)
          std::memcpy(row + 3 * (firstColumn + i), from + sources[static_cast<std::size_t>(i)], 3);
        fill.ApplyAround(pixels, r, firstColumn, firstColumn + drawn);
      } else {
        for (int i = 0; i < drawn; ++i)
          std::memcpy(row + 3 * (endColumn - 1 - i), from + sources[static_cast<std::size_t>(i)],
                      3);
        fill.ApplyAround(pixels, r, endColumn - drawn, endColumn);
      }
    }
  });
}

void CDraw::StepZoomIn() {
  const int s = ++transition_.stepIndex;
  if (EndDistortionAt(s))
    return;
  const int w = screenWidth;
  const int h = screenHeight;
  const double z = s <= 15 ? 1 - s / 30.0 : s / 30.0;
  const CPicture& source = s <= 15 ? *transition_.oldScreen : *transition_.newScreen;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  std::vector<std::ptrdiff_t> offsets(static_cast<std::size_t>(w));
  bool allInside = true;
  for (int j = 0; j < w; ++j) {
    const int sx = static_cast<int>(std::trunc((j - w / 2) * z)) + w / 2;
    const bool inside = sx >= 0 && sx < w;
    offsets[static_cast<std::size_t>(j)] = inside ? static_cast<std::ptrdiff_t>(sx) * 3 : -1;
    allInside = allInside && inside;
  }
  const auto run = InsideColumns(offsets);
  const int first = run.first;
  const int end = run.second;
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::uint8_t* from = source.colourPlane.data();
  rowWorkers->ForRows(h, w, [&](int firstRow, int endRow) {
    // A band's first row is always made from its source row.
    int previousSy = -1;
    for (int r = firstRow; r < endRow; ++r) {
      const int sy = static_cast<int>(std::trunc((r - h / 2) * z)) + h / 2;
      std::uint8_t* row = pixels + r * stride;
      const bool rowInside = sy >= 0 && sy < h;
      // The magnified screen repeats source rows: a row made from the row before is copied.
      if (rowInside && allInside && sy == previousSy) {
        std::memcpy(row, row - stride, stride);
        continue;
      }
      const int drawnFirst = rowInside ? first : 0;
      const int drawnEnd = rowInside ? end : 0;
      if (fill.picture != nullptr)
        fill.ApplyAround(pixels, r, drawnFirst, drawnEnd);
      else if (drawnFirst >= drawnEnd)
        std::memset(row, 0, stride);
      else {
        std::memset(row, 0, static_cast<std::size_t>(drawnFirst) * 3);
        std::memset(row + 3 * drawnEnd, 0, static_cast<std::size_t>(w - drawnEnd) * 3);
      }
      if (rowInside)
        GatherSpan(row, from + static_cast<std::size_t>(sy) * stride, offsets.data(), first, end,
                   sy == h - 1);
      previousSy = rowInside && allInside ? sy : -1;
    }
  });
}

}  // namespace quill
