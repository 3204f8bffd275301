// The distortion transitions (but the wave cross-fade) against plain per-pixel versions of their
// formulas: the renderer's passes (tables, spans, rows done at once) must give the same bytes at
// every step, on odd screen sizes (widths of whole 4-pixel groups, as the renderer takes), with a
// background colour and with a background picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

// --- The reference: one pixel at a time, straight from the formulas. ---

constexpr double kPi = 3.141592654;
// Marks an offset that must not be used. WaveOffset's real results stay below 1e9 in size, so none
// can equal it.
constexpr int kNone = std::numeric_limits<int>::min();

// Keeps 200/256 of the distance from bg to cur. The shift rounds down, so the two directions
// differ by one: from 255 toward 0 gives 199, from 0 toward 255 gives 55.
std::uint8_t Move(int bg, int cur) {
  return static_cast<std::uint8_t>(bg + (((cur - bg) * 200) >> 8));
}

// Rows are packed at three bytes a pixel with no padding, which fits widths that are multiples of
// four.
std::uint8_t* At(CDraw& d, int x, int r) {
  return d.Bits() + (static_cast<std::size_t>(r) * d.Width() + x) * 3;
}

const std::uint8_t* At(const CPicture& p, int x, int r) {
  return p.colourPlane.data() + (static_cast<std::size_t>(r) * p.width + x) * 3;
}

// Checks no range: callers must have tested sx and sy against the source.
void Copy(CDraw& d, int x, int r, const CPicture& from, int sx, int sy) {
  std::memcpy(At(d, x, r), At(from, sx, sy), 3);
}

// The pixel moves toward the background picture covering the screen, else the colour.
void Fill(CDraw& d, int x, int r) {
  const CPicture* bg = d.BackgroundPicture();
  std::uint8_t* p = At(d, x, r);
  if (d.BackgroundPictureNumber() != -1 && bg != nullptr && bg->width == d.Width() &&
      bg->height == d.Height()) {
    for (int c = 0; c < 3; ++c)
      p[c] = Move(At(*bg, x, r)[c], p[c]);
    return;
  }
  // The colour's bits 16 to 23 go to a pixel's first byte: 0x00306090 gives 0x30, 0x60, 0x90.
  const int colour[3] = {static_cast<int>((d.BackgroundColour() >> 16) & 0xFF),
                         static_cast<int>((d.BackgroundColour() >> 8) & 0xFF),
                         static_cast<int>(d.BackgroundColour() & 0xFF)};
  // The blend starts from what is on the screen, so repeated steps fade: toward 0, a 255 becomes
  // 199 and then 155.
  for (int c = 0; c < 3; ++c)
    p[c] = Move(colour[c], p[c]);
}

// The next step's index, counted on the renderer.
int NextStep(CDraw& d) {
  d.SeekTransitionStep(d.Transition().stepIndex + 1);
  return d.Transition().stepIndex;
}

void Finish(CDraw& d) {
  d.CompleteTransition();
  d.CancelTransition();  // no change left waiting and no zoom
}

// trunc(wave rounded to float × amplitude), none when it is no number or too large.
int WaveOffset(double wave, int amplitude) {
  // Rounding to float comes before the multiplication, and the result is cut toward zero: -0.75 ×
  // 10 gives -7. The size test is false for a NaN too, so no value that does not fit reaches the
  // conversion to int.
  const double v = static_cast<double>(static_cast<float>(wave)) * amplitude;
  return std::fabs(v) < 1e9 ? static_cast<int>(std::trunc(v)) : kNone;
}

// Shifts each row sideways by a cosine of its row number while blending in the source. The end is
// tested before the step is counted, so finishing takes a call of its own.
void Ripple(CDraw& d) {
  const int s = d.Transition().stepIndex;
  if (s >= d.Transition().stepCount) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  const int amplitude = s <= 240 ? s : 480 - s;
  const CPicture& source = s > h / 2 ? *d.Transition().newScreen : *d.Transition().oldScreen;
  // Zero when s is exactly half of an even height, where the division below would fail. That step
  // is counted but draws nothing; returning before NextStep would repeat it forever.
  const int period = std::abs(h - 2 * s);
  NextStep(d);
  if (period == 0)
    return;
  for (int r = 0; r < h; ++r) {
    const int b = WaveOffset(std::cos(static_cast<double>(r) / period), amplitude);
    // Source and target are the same row, so the order counts: with b = 3, pixel 0's result lands
    // on pixel 3 and is what the loop reads on reaching x = 3.
    for (int x = 0; x < w; ++x) {
      if (b == kNone || x + static_cast<std::int64_t>(b) < 0 ||
          x + static_cast<std::int64_t>(b) >= w)
        continue;
      std::uint8_t cur[3];
      std::memcpy(cur, At(d, x, r), 3);
      for (int c = 0; c < 3; ++c)
        At(d, x + b, r)[c] = Move(At(source, x, r)[c], cur[c]);
    }
  }
}

// Samples every f-th pixel around the centre, which shrinks the old screen to 1/15 at step 15 and
// then grows the new one from 1/14 to full size.
void ZoomThrough(CDraw& d) {
  const int s = NextStep(d);
  if (s >= d.Transition().stepCount) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  const std::int64_t f = s <= 15 ? s : 30 - s;
  const CPicture& source = s <= 15 ? *d.Transition().oldScreen : *d.Transition().newScreen;
  for (int r = 0; r < h; ++r) {
    for (int j = 0; j < w; ++j) {
      // With w = 64 and f = 7, column 36 reads 32 + 7 × 4 = 60, while column 37 would read 67 and
      // is filled with the background.
      const std::int64_t sx = w / 2 + f * (j - w / 2);
      const std::int64_t sy = f * (r - h / 2) + h / 2;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h)
        Copy(d, j, r, source, static_cast<int>(sx), static_cast<int>(sy));
      else
        Fill(d, j, r);
    }
  }
}

// Shifts each column's pixels sideways by a cosine or, for code 19, a tangent of the column
// number. Like Ripple, it works in place from left to right and tests for the end before counting.
void ColumnWave(CDraw& d, bool tangent) {
  const int s = d.Transition().stepIndex;
  if (s >= d.Transition().stepCount) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  const bool first = s <= 180;
  // Integer division moves the amplitude in steps of ten: 0 for steps 0 to 9, where pixels blend
  // in place, up to 18 at step 180.
  const int amplitude = first ? s / 10 : (360 - s) / 10;
  const int period = std::abs(180 - s);
  const CPicture& primary = first ? *d.Transition().oldScreen : *d.Transition().newScreen;
  const CPicture& secondary =
      tangent ? (first ? *d.Transition().newScreen : *d.Transition().oldScreen) : primary;
  // Step 180 has period 0 and draws nothing, so it must be counted before the return.
  NextStep(d);
  if (period == 0)
    return;
  std::vector<int> offsets;
  for (int j = 0; j < w; ++j) {
    const double a = static_cast<double>(j) / period;
    offsets.push_back(WaveOffset(tangent ? std::tan(a) : std::cos(a), amplitude));
  }
  for (int r = 0; r < h; ++r) {
    for (int j = 0; j < w; ++j) {
      const int b = offsets[static_cast<std::size_t>(j)];
      if (b == kNone || j + static_cast<std::int64_t>(b) < 0 ||
          j + static_cast<std::int64_t>(b) >= w)
        continue;
      // Only the tangent has a different secondary picture: its columns with negative offsets
      // blend in the other screen.
      const std::uint8_t* src = At(b < 0 ? secondary : primary, j, r);
      std::uint8_t cur[3];
      std::memcpy(cur, At(d, j, r), 3);
      for (int c = 0; c < 3; ++c)
        At(d, j + b, r)[c] = Move(src[c], cur[c]);
    }
  }
}

// Turns the old screen by stepIndex degrees, each quarter of the screen showing only pixels from
// its own quarter. Everything else shows the new screen unmoved.
void QuadrantRotation(CDraw& d) {
  if (d.Transition().stepIndex >= d.Transition().stepCount) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  const double theta = d.Transition().stepIndex * kPi / 180.0;
  const double c = std::cos(theta), sn = std::sin(theta);
  const int cx = w / 2, cy = h / 2;
  for (int r = 0; r < h; ++r) {
    const double dy = r + 1 - cy;
    double u = std::trunc(-cx * c - dy * sn) + cx;
    double v = std::trunc(-cx * sn + dy * c) + cy;
    // The source position is built up by repeated addition, so rounding errors gather along the
    // row. Computing it afresh for each column could cut to a neighbouring pixel.
    for (int j = 0; j < w; ++j, u += c, v += sn) {
      // The conversion cuts toward zero, so a position of -0.5 becomes 0 and still counts as
      // inside.
      const int sx = static_cast<int>(u), sy = static_cast<int>(v);
      const bool sameRows = r < cy ? sy >= 0 && sy < cy : sy >= cy && sy < h;
      const bool sameColumns = j < cx ? sx >= 0 && sx < cx : sx >= cx && sx < w;
      if (sameRows && sameColumns)
        Copy(d, j, r, *d.Transition().oldScreen, sx, sy);
      else
        Copy(d, j, r, *d.Transition().newScreen, j, r);
    }
  }
  // The end is tested again after drawing, so the last drawn step and the finish share one call.
  d.SeekTransitionStep(d.Transition().stepIndex + 5);
  if (d.Transition().stepIndex >= d.Transition().stepCount)
    Finish(d);
}

// Squeezes the old screen over the first half of the steps and widens the new one over the second.
// The page form and the plain form differ in the column that stays fixed and in the scan
// direction.
void PerspectiveTurn(CDraw& d, bool page, double& zoomScale) {
  const int n = d.Transition().stepCount;
  const int s = NextStep(d);
  if (s >= n) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  // Columns given up per step. The inner maximum avoids a division by zero for counts below 2, and
  // the one in scale does so when no width is left.
  const int q = w / std::max(n / 2, 1);
  const bool first = s <= n / 2;
  const auto scale = [&](int x) { return static_cast<double>(w) / std::max(1, w - q * x); };
  double k, f, g, o;
  if (page) {
    const int x = first ? s : n - s - 1;
    k = scale(x);
    const double e = std::trunc(static_cast<double>(first ? w - q * s : q * (n - s)));
    f = x / 50.0;
    g = x / 5000.0;
    // An offset of p × (1 - k) keeps column p in place under the scale k, apart from truncation.
    // Here p is w - e; in the other form it is m, the middle.
    o = std::trunc((w - e) * (1 - k));
  } else {
    const int x = first ? s : n - s;
    k = scale(x);
    f = x / 50.0;
    g = x / 5000.0;
    const double m = w - w / 2;
    o = std::trunc(m - m * k);
  }
  // Stored for the caller's comparison. The finishing call returns earlier and leaves the last
  // drawn scale in place.
  zoomScale = k;
  const CPicture& source = first ? *d.Transition().oldScreen : *d.Transition().newScreen;
  const double mid = h / 2;
  for (int r = 0; r < h; ++r) {
    // Counts the source pixels drawn so far in this row. It sets the vertical scale, so the
    // columns must be visited in order: with x = 10, dk is 1.2 at depth 0 and 1.4 at depth 100.
    // Once y leaves the screen, depth stands still and the rest of the row is filled.
    int depth = 0;
    for (int step = 0; step < w; ++step) {
      const int j = !page && first ? step : w - 1 - step;
      const double c = o + std::trunc(j * k);
      const double dk = f + 1 + g * depth;
      const double y = std::trunc(r * dk + std::trunc(mid - mid * dk));
      if (c >= 0 && c < w && y >= 0 && y < h) {
        Copy(d, j, r, source, static_cast<int>(c), static_cast<int>(y));
        ++depth;
      } else {
        Fill(d, j, r);
      }
    }
  }
}

// Enlarges the old screen to twice its size by step 15, then brings the new one back from nearly
// that to full view.
void ZoomIn(CDraw& d) {
  const int s = NextStep(d);
  if (s >= d.Transition().stepCount) {
    Finish(d);
    return;
  }
  const int w = d.Width(), h = d.Height();
  const double z = s <= 15 ? 1 - s / 30.0 : s / 30.0;
  const CPicture& source = s <= 15 ? *d.Transition().oldScreen : *d.Transition().newScreen;
  for (int r = 0; r < h; ++r) {
    for (int j = 0; j < w; ++j) {
      // Cutting before the centre is added treats both sides alike: at z = 0.5 and w = 64, column
      // 40 reads 36 and column 24 reads 28.
      const int sx = static_cast<int>(std::trunc((j - w / 2) * z)) + w / 2;
      const int sy = static_cast<int>(std::trunc((r - h / 2) * z)) + h / 2;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h)
        Copy(d, j, r, source, sx, sy);
      else if (d.BackgroundPictureNumber() != -1 && d.BackgroundPicture())
        Fill(d, j, r);
      else
        std::memset(At(d, j, r), 0, 3);
    }
  }
}

// Only codes 22 and 23 write zoomScale; for the others the caller's 1.0 stays and is what the
// renderer must report.
void ReferenceStep(CDraw& d, int code, double& zoomScale) {
  switch (code) {
    case 16:
      return Ripple(d);
    case 17:
      return ZoomThrough(d);
    case 18:
    case 19:
      return ColumnWave(d, code == 19);
    case 21:
      return QuadrantRotation(d);
    case 22:
    case 23:
      return PerspectiveTurn(d, code == 23, zoomScale);
    case 24:
      return ZoomIn(d);
  }
  FAIL() << "no reference for code " << code;
}

// --- The comparison. ---

// A w × h renderer with varied snapshots on the screen and, when asked, a background picture.
void Prepare(CDraw& d, int w, int h, bool backgroundPicture) {
  ASSERT_TRUE(d.CreateSurface(w, h, 0, 10));
  const test::Snapshots snap = test::GiveSnapshots(d, 0, 0, w, h);
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 3;
  // The two patterns differ and vary from byte to byte, so a wrong source or a shifted pixel is
  // likely to show.
  for (std::size_t i = 0; i < bytes; ++i) {
    snap.before->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    snap.after->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  d.PutPictureBack(*snap.before);
  d.SetBackgroundColour(0x00306090);
  if (backgroundPicture) {
    // Picture 4 of the cache becomes the background.
    PicturePtr bg = CPicture::Create();
    bg->Allocate(0, 0, w, h);
    bg->number = 4;
    for (std::size_t i = 0; i < bytes; ++i)
      bg->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 3 + i / 7);
    // This cache ends with the block, while Fill asks the renderer for the picture at later steps,
    // so the renderer's hold on it must outlast the cache.
    LZW lzw;
    lzw.SetCachedPicture(4, bg);
    d.SetBackground(lzw, -4);
  }
  d.ClipToNewScreen();
  d.MarkScreenTransition(0);
}

TEST(DistortionReference, EveryStepMatchesThePerPixelFormulas) {
  struct Size {
    int w, h;
  };
  // A height of 1 makes h / 2 zero, leaving no upper half, and even heights reach Ripple's zero
  // period. At width 4 and 30 steps, the turns' q is 4 / 15 = 0 and no column is squeezed.
  const Size sizes[] = {{4, 1}, {4, 3}, {8, 1}, {4, 6}, {36, 23}, {64, 32}, {164, 91}, {324, 181}};
  for (const int code : {16, 17, 18, 19, 21, 22, 23, 24}) {
    for (const Size& size : sizes) {
      for (const bool picture : {false, true}) {
        SCOPED_TRACE(testing::Message() << "code " << code << ", " << size.w << " × " << size.h
                                        << (picture ? " over a picture" : ""));
        // Both renderers start from the same state; afterwards fast is moved by StepTransition and
        // slow by the reference alone.
        CDraw fast, slow;
        Prepare(fast, size.w, size.h, picture);
        Prepare(slow, size.w, size.h, picture);
        const auto timing = *CDraw::TransitionSteps(code, 1, size.w, size.h);
        fast.ArmTransition(code, timing, 0);
        slow.ArmTransition(code, timing, 0);
        const std::size_t bytes = static_cast<std::size_t>(size.w) * size.h * 3;
        std::uint32_t now = 0;
        double slowScale = 1.0;  // the reference's perspective scale
        // The cap keeps a transition that never ends from hanging the test; the check after the
        // loop then reports it.
        for (int call = 0; fast.TransitionRunning() && call < 600; ++call) {
          // One whole interval passes per call, so the renderer's step is due each time.
          now += static_cast<std::uint32_t>(fast.Transition().stepInterval);
          ASSERT_TRUE(fast.StepTransition(now));
          ReferenceStep(slow, code, slowScale);
          ASSERT_EQ(fast.Transition().stepIndex, slow.Transition().stepIndex) << "call " << call;
          ASSERT_EQ(fast.TransitionRunning(), slow.TransitionRunning());
          // The doubles are compared exactly, so the reference must compute the scale with the
          // same rounding.
          ASSERT_EQ(fast.Transition().zoomStamp.zoomScale, slowScale);
          ASSERT_EQ(std::memcmp(fast.Bits(), slow.Bits(), bytes), 0) << "call " << call;
        }
        EXPECT_FALSE(fast.TransitionRunning()) << code;
      }
    }
  }
}

}  // namespace
}  // namespace quill
