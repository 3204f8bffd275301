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

// A row shifted by b: pixel x moves to x + b, keeping kMoveBlend of what the back buffer shows
// at x when it is read (pixels already moved in this row included). Pixels leaving the row are
// dropped; the part of the row nothing lands on keeps what it showed.
void ShiftRow(std::uint8_t* back, const std::uint8_t* src, int w, int b) {
  if (b == kNoOffset)
    return;
  const int first = std::max(0, -b);
  const int end = std::min(w, w - b);
  for (int x = first; x < end; ++x) {
    std::uint8_t* to = back + 3 * (x + b);
    const std::uint8_t* cur = back + 3 * x;
    const std::uint8_t* s = src + 3 * x;
    const int c0 = cur[0], c1 = cur[1], c2 = cur[2];
    to[0] = static_cast<std::uint8_t>(pixel::Blend(s[0], c0, kMoveBlend));
    to[1] = static_cast<std::uint8_t>(pixel::Blend(s[1], c1, kMoveBlend));
    to[2] = static_cast<std::uint8_t>(pixel::Blend(s[2], c2, kMoveBlend));
  }
}

// Copies the pixels of one row from the source bytes at offsets[j] (-1: none, the pixel is left
// as it is). Four bytes move at a time where the fourth belongs to the next pixel written and the
// source holds it.
void GatherRow(std::uint8_t* __restrict row, const std::uint8_t* __restrict from,
               const std::ptrdiff_t* offsets, int w, bool lastSourceRow) {
  for (int j = 0; j < w; ++j) {
    const std::ptrdiff_t o = offsets[j];
    if (o < 0)
      continue;
    if (j + 1 < w && offsets[j + 1] >= 0 && !lastSourceRow)
      std::memcpy(row + 3 * j, from + o, 4);
    else
      std::memcpy(row + 3 * j, from + o, 3);
  }
}

}  // namespace

// Where no source pixel lands: the pixel moves toward the background picture when one covers
// the screen, else toward the background colour.
struct BackgroundFill {
  const std::uint8_t* picture = nullptr;
  std::uint8_t colour[3] = {0, 0, 0};
  void Apply(std::uint8_t* p, std::size_t offset) const {
    const std::uint8_t* bg = picture != nullptr ? picture + offset : colour;
    p[0] = static_cast<std::uint8_t>(pixel::Blend(bg[0], p[0], kMoveBlend));
    p[1] = static_cast<std::uint8_t>(pixel::Blend(bg[1], p[1], kMoveBlend));
    p[2] = static_cast<std::uint8_t>(pixel::Blend(bg[2], p[2], kMoveBlend));
  }
};

namespace {

BackgroundFill MakeBackgroundFill(const CDraw& d) {
  BackgroundFill fill;
  const auto bytes = static_cast<std::size_t>(d.screenWidth) * d.screenHeight * 3;
  const CPicture* bg = d.backgroundPicture.get();
  if (d.backgroundPictureNumber != -1 && bg != nullptr && bg->width == d.screenWidth &&
      bg->height == d.screenHeight && static_cast<std::size_t>(bg->colourPlane.capacity()) >= bytes)
    fill.picture = bg->colourPlane.data();
  fill.colour[0] = static_cast<std::uint8_t>(d.backgroundColour >> 16);
  fill.colour[1] = static_cast<std::uint8_t>(d.backgroundColour >> 8);
  fill.colour[2] = static_cast<std::uint8_t>(d.backgroundColour);
  return fill;
}

void FinishDistortion(CDraw& d) {
  d.CompleteTransition();
  d.displayChanged = 0;
  d.zoomRunning = 0;
}

}  // namespace

void CDraw::StepRipple() {
  const int s = stepIndex;
  if (s >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const int amplitude = s <= 240 ? s : 480 - s;
  const CPicture& source = s > h / 2 ? *newScreen : *oldScreen;
  const int period = std::abs(h - 2 * s);
  ++stepIndex;
  // The period is 0 once in the run: that step draws nothing.
  if (period == 0)
    return;
  std::vector<int> offsets;
  WaveOffsets(offsets, h, amplitude,
              [&](int j) { return std::cos(static_cast<double>(j) / period); });
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  for (int r = 0; r < h; ++r)
    ShiftRow(pixels + r * stride, source.colourPlane.data() + r * stride, w,
             offsets[static_cast<std::size_t>(r)]);
}

void CDraw::StepZoomThrough() {
  const int s = ++stepIndex;
  if (s >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const std::int64_t f = s <= 15 ? s : 30 - s;
  const CPicture& source = s <= 15 ? *oldScreen : *newScreen;
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const std::uint8_t* from = source.colourPlane.data();
  std::vector<std::ptrdiff_t> offsets(static_cast<std::size_t>(w));
  for (int j = 0; j < w; ++j) {
    const std::int64_t sx = w / 2 + f * (j - w / 2);
    offsets[static_cast<std::size_t>(j)] =
        sx >= 0 && sx < w ? static_cast<std::ptrdiff_t>(sx) * 3 : -1;
  }
  for (int r = 0; r < h; ++r) {
    const std::int64_t sy = f * (r - h / 2) + h / 2;
    std::uint8_t* row = pixels + r * stride;
    const bool rowInside = sy >= 0 && sy < h;
    for (int j = 0; j < w; ++j) {
      if (!rowInside || offsets[static_cast<std::size_t>(j)] < 0)
        fill.Apply(row + 3 * j, r * stride + 3 * static_cast<std::size_t>(j));
    }
    if (rowInside)
      GatherRow(row, from + static_cast<std::size_t>(sy) * stride, offsets.data(), w, sy == h - 1);
  }
}

void CDraw::StepColumnWave(bool tangent) {
  const int s = stepIndex;
  if (s >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const bool first = s <= 180;
  const int amplitude = first ? s / 10 : (360 - s) / 10;
  const int period = std::abs(180 - s);
  const std::uint8_t* primary = (first ? *oldScreen : *newScreen).colourPlane.data();
  // The tangent wave takes the pixels it moves left from the other snapshot.
  const std::uint8_t* secondary =
      tangent ? (first ? *newScreen : *oldScreen).colourPlane.data() : primary;
  ++stepIndex;
  if (period == 0)
    return;
  std::vector<int> offsets;
  WaveOffsets(offsets, w, amplitude, [&](int j) {
    const double a = static_cast<double>(j) / period;
    return tangent ? std::tan(a) : std::cos(a);
  });
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = pixels + r * stride;
    const std::size_t rowStart = r * stride;
    for (int j = 0; j < w; ++j) {
      const int b = offsets[static_cast<std::size_t>(j)];
      if (b == kNoOffset || b < -j || b >= w - j)
        continue;
      const std::uint8_t* src = (b < 0 ? secondary : primary) + rowStart + 3 * j;
      const std::uint8_t* cur = row + 3 * j;
      std::uint8_t* to = row + 3 * (j + b);
      const int c0 = cur[0], c1 = cur[1], c2 = cur[2];
      to[0] = static_cast<std::uint8_t>(pixel::Blend(src[0], c0, kMoveBlend));
      to[1] = static_cast<std::uint8_t>(pixel::Blend(src[1], c1, kMoveBlend));
      to[2] = static_cast<std::uint8_t>(pixel::Blend(src[2], c2, kMoveBlend));
    }
  }
}

void CDraw::StepWaveFade() {
  const int s = stepIndex;
  if (s >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const int amplitude = s <= 180 ? s / 10 : (360 - s) / 10;
  const int phase = std::abs(h - 2 * s);
  std::vector<int> offsets;
  WaveOffsets(offsets, h, amplitude,
              [&](int j) { return std::cos(static_cast<double>(j + phase)); });
  ++stepIndex;
  const int level = static_cast<int>(std::trunc((s + 1) / 360.0 * 255));
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  for (int r = 0; r < h; ++r) {
    const int b = offsets[static_cast<std::size_t>(r)];
    if (b == kNoOffset)
      continue;
    const int first = std::max(0, -b);
    const int end = std::min(w, w - b);
    if (first >= end)
      continue;
    const std::uint8_t* __restrict o = oldScreen->colourPlane.data() + r * stride + 3 * first;
    const std::uint8_t* __restrict n = newScreen->colourPlane.data() + r * stride + 3 * first;
    std::uint8_t* __restrict to = pixels + r * stride + 3 * (first + b);
    const std::size_t count = static_cast<std::size_t>(end - first) * 3;
    for (std::size_t i = 0; i < count; ++i)
      to[i] = static_cast<std::uint8_t>(pixel::Blend(o[i], n[i], level));
  }
}

void CDraw::StepQuadrantRotation() {
  if (stepIndex >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const double theta = stepIndex * kPi / 180.0;
  const double c = std::cos(theta);
  const double sn = std::sin(theta);
  const int cx = w / 2;
  const int cy = h / 2;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const std::uint8_t* from = oldScreen->colourPlane.data();
  const std::uint8_t* fresh = newScreen->colourPlane.data();
  for (int r = 0; r < h; ++r) {
    const double dy = r + 1 - cy;
    double u = std::trunc(-cx * c - dy * sn) + cx;
    double v = std::trunc(-cx * sn + dy * c) + cy;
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
      const std::uint8_t* p =
          same ? from + static_cast<std::size_t>(sy) * stride + 3 * sx : fresh + r * stride + 3 * j;
      row[3 * j] = p[0];
      row[3 * j + 1] = p[1];
      row[3 * j + 2] = p[2];
    }
  }
  stepIndex += 5;
  if (stepIndex >= stepCount)
    FinishDistortion(*this);
}

void CDraw::StepPerspectiveTurn(bool page) {
  const int n = stepCount;
  const int s = ++stepIndex;
  if (s >= n || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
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
  zoomScale = k;
  std::vector<int> col(static_cast<std::size_t>(w));
  std::vector<double> depth(static_cast<std::size_t>(w));
  std::vector<double> lift(static_cast<std::size_t>(w));
  const double mid = h / 2;
  for (int i = 0; i < w; ++i) {
    const double c = o + std::trunc(i * k);
    col[static_cast<std::size_t>(i)] = c >= 0 && c < w ? static_cast<int>(c) : -1;
    const double d = f + 1 + g * i;
    depth[static_cast<std::size_t>(i)] = d;
    lift[static_cast<std::size_t>(i)] = std::trunc(mid - mid * d);
  }
  const CPicture& source = first ? *oldScreen : *newScreen;
  const std::uint8_t* from = source.colourPlane.data();
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const bool leftToRight = !page && first;
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row = pixels + r * stride;
    std::size_t depthIndex = 0;
    for (int step = 0; step < w; ++step) {
      const int j = leftToRight ? step : w - 1 - step;
      const int sx = col[static_cast<std::size_t>(j)];
      const double y = std::trunc(r * depth[depthIndex] + lift[depthIndex]);
      if (sx != -1 && y >= 0 && y < h) {
        const std::uint8_t* p = from + static_cast<std::size_t>(y) * stride + 3 * sx;
        row[3 * j] = p[0];
        row[3 * j + 1] = p[1];
        row[3 * j + 2] = p[2];
        ++depthIndex;
      } else {
        fill.Apply(row + 3 * j, r * stride + 3 * static_cast<std::size_t>(j));
      }
    }
  }
}

void CDraw::StepZoomIn() {
  const int s = ++stepIndex;
  if (s >= stepCount || !SnapshotsCoverScreen()) {
    FinishDistortion(*this);
    return;
  }
  const int w = screenWidth;
  const int h = screenHeight;
  const double z = s <= 15 ? 1 - s / 30.0 : s / 30.0;
  const CPicture& source = s <= 15 ? *oldScreen : *newScreen;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  std::vector<std::ptrdiff_t> offsets(static_cast<std::size_t>(w));
  bool allInside = true;
  for (int j = 0; j < w; ++j) {
    const int sx = static_cast<int>(std::trunc((j - w / 2) * z)) + w / 2;
    const bool inside = sx >= 0 && sx < w;
    offsets[static_cast<std::size_t>(j)] = inside ? static_cast<std::ptrdiff_t>(sx) * 3 : -1;
    allInside = allInside && inside;
  }
  const BackgroundFill fill = MakeBackgroundFill(*this);
  const std::uint8_t* from = source.colourPlane.data();
  int previousSy = -1;
  for (int r = 0; r < h; ++r) {
    const int sy = static_cast<int>(std::trunc((r - h / 2) * z)) + h / 2;
    std::uint8_t* row = pixels + r * stride;
    const bool rowInside = sy >= 0 && sy < h;
    // The magnified screen repeats source rows: a row made from the row before is copied.
    if (rowInside && allInside && sy == previousSy) {
      std::memcpy(row, row - stride, stride);
      continue;
    }
    for (int j = 0; j < w; ++j) {
      if (rowInside && offsets[static_cast<std::size_t>(j)] >= 0)
        continue;
      if (fill.picture != nullptr)
        fill.Apply(row + 3 * j, r * stride + 3 * static_cast<std::size_t>(j));
      else
        row[3 * j] = row[3 * j + 1] = row[3 * j + 2] = 0;
    }
    if (rowInside)
      GatherRow(row, from + static_cast<std::size_t>(sy) * stride, offsets.data(), w, sy == h - 1);
    previousSy = rowInside && allInside ? sy : -1;
  }
}

}  // namespace quill
