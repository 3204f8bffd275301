// Rule transitions: the new screen appears in the order of a grey rule picture, bright rule
// pixels first; the soft form blends a band of levels on the way, the hard form copies.
#include <algorithm>
#include <cstring>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/pixel_ops.h"

namespace quill {
namespace {

// What a step does to a pixel with rule value m, as the factor of the blend
// new + (((cur − new) × f) >> 8): 256 keeps the pixel, 0 copies the new one.
constexpr int kKeep = 256;
constexpr int kCopy = 0;
constexpr int kSoftBand = 210;

}  // namespace

int CDraw::LoadMaskPicture(LZW& lzw, int k) {
  return SetRulePicture(lzw.LoadRulePicture(k));
}

int CDraw::SetRulePicture(PicturePtr rule) {
  // The rule is read as one byte per screen pixel; a smaller picture cannot say where every
  // pixel goes.
  const auto needed =
      static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight);
  if (!rule || static_cast<std::size_t>(rule->colourPlane.capacity()) < needed)
    return 0;
  transition_.maskPicture = std::move(rule);
  ruleRuns_.of = nullptr;
  return 1;
}

void CDraw::EndRuleTransition() {
  CompleteTransition();
  transition_.maskPicture.reset();
  ruleRuns_.of = nullptr;
}

namespace {

constexpr int kChunk = 32;

// Bytes in the blend band: a further 18 % of the way to the new pixel.
void BlendBand(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    d[i] = pixel::BlendUnsigned(s[i], d[i], kSoftBand);
}

// Pixels [c0, c1) each with the factor of its rule value, a run at a time: the factor of each
// byte, then one pass over the run's bytes (a kept byte blends with factor 256, which gives it
// back unchanged).
void BlendMixed(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m, int c0, int c1,
                const int (&factors)[256]) {
  for (int c = c0; c < c1; c += kChunk) {
    const int n = std::min(kChunk, c1 - c);
    std::uint16_t f[3 * kChunk];
    for (int k = 0; k < n; ++k) {
      const auto v = static_cast<std::uint16_t>(factors[m[c + k]]);
      f[3 * k] = f[3 * k + 1] = f[3 * k + 2] = v;
    }
    std::uint8_t* __restrict p = d + 3 * c;
    const std::uint8_t* __restrict fresh = s + 3 * c;
    for (int i = 0; i < 3 * n; ++i)
      p[i] = pixel::BlendUnsigned(fresh[i], p[i], f[i]);
  }
}

// What a step does to a run of pixels whose rule values lie in [low, high]: all kept, all copied,
// all blended, or each pixel on its own.
enum class Run { kKeep, kCopy, kBlend, kMixed };

// What the runs of a step's factors are, for a run whose rule values lie in [low, high].
Run Classify(const int (&factors)[256], int low, int high) {
  const int a = factors[low];
  const int b = factors[high];
  // The factors are monotonic in the rule value: keep, then the band, then copy.
  if (a == b)
    return a == kKeep ? Run::kKeep : a == kCopy ? Run::kCopy : Run::kBlend;
  return Run::kMixed;
}

// Rows [firstRow, endRow) of a rule step. One copy of this code serves a pass the caller keeps
// and the bands the workers share: copies inlined apart are laid out apart, and ran a few percent
// apart in speed.
[[gnu::noinline]] void ApplyRuleRows(std::uint8_t* back, const std::uint8_t* fresh,
                                     const std::uint8_t* mask, const std::uint8_t* runLow,
                                     const std::uint8_t* runHigh, std::size_t runStride,
                                     int firstColumn, std::size_t backStride, std::size_t newStride,
                                     std::size_t maskStride, int width, const int (&factors)[256],
                                     int firstRow, int endRow) {
  for (int r = firstRow; r < endRow; ++r) {
    std::uint8_t* __restrict d = back + r * backStride;
    const std::uint8_t* __restrict s = fresh + r * newStride;
    const std::uint8_t* __restrict m = mask + r * maskStride;
    const std::uint8_t* low = runLow + r * runStride;
    const std::uint8_t* high = runHigh + r * runStride;
    // Neighbouring runs of one kind are done as one span.
    const auto span = [&](Run kind, int c0, int c1) {
      const std::size_t from = static_cast<std::size_t>(c0) * 3;
      const std::size_t to = static_cast<std::size_t>(c1) * 3;
      switch (kind) {
        case Run::kKeep:
          break;
        case Run::kCopy:
          std::memcpy(d + from, s + from, to - from);
          break;
        case Run::kBlend:
          BlendBand(d + from, s + from, to - from);
          break;
        case Run::kMixed:
          BlendMixed(d, s, m, c0, c1, factors);
          break;
      }
    };
    int start = 0;
    Run kind = Run::kKeep;
    for (int c0 = 0; c0 < width;) {
      const int run = (firstColumn + c0) / kChunk;
      const int c1 = std::min(width, (run + 1) * kChunk - firstColumn);
      const Run k = Classify(factors, low[run], high[run]);
      if (k != kind) {
        span(kind, start, c0);
        start = c0;
        kind = k;
      }
      c0 = c1;
    }
    span(kind, start, width);
  }
}

// One rule step over the area: factors[m] says what happens to a pixel of rule value m. The
// rule's runs of kChunk pixels carry their lowest and highest value, so that runs a step keeps,
// copies or blends whole are done without looking at each pixel.
void ApplyRule(RowWorkers& workers, std::uint8_t* back, const std::uint8_t* fresh,
               const std::uint8_t* mask, const std::uint8_t* runLow, const std::uint8_t* runHigh,
               std::size_t runStride, int firstColumn, std::size_t backStride,
               std::size_t newStride, std::size_t maskStride, int width, int height,
               const int (&factors)[256]) {
  workers.ForRows(height, width, [&](int firstRow, int endRow) {
    ApplyRuleRows(back, fresh, mask, runLow, runHigh, runStride, firstColumn, backStride, newStride,
                  maskStride, width, factors, firstRow, endRow);
  });
}

// The lowest and highest of the rule values [m, m + n); a whole run's n is kChunk, which lets the
// loop run in vector lanes.
void RunRange(const std::uint8_t* m, int n, std::uint8_t* low, std::uint8_t* high) {
  std::uint8_t lo = 255;
  std::uint8_t hi = 0;
  if (n == kChunk) {
    for (int x = 0; x < kChunk; ++x) {
      lo = std::min(lo, m[x]);
      hi = std::max(hi, m[x]);
    }
  } else {
    for (int x = 0; x < n; ++x) {
      lo = std::min(lo, m[x]);
      hi = std::max(hi, m[x]);
    }
  }
  *low = lo;
  *high = hi;
}

}  // namespace

void CDraw::IndexRuleRuns() {
  const std::uint8_t* mask = transition_.maskPicture->colourPlane.data();
  const int width = screenWidth;
  const int runs = (width + kChunk - 1) / kChunk;
  ruleRuns_.low.resize(static_cast<std::size_t>(runs) * screenHeight);
  ruleRuns_.high.resize(static_cast<std::size_t>(runs) * screenHeight);
  std::uint8_t* low = ruleRuns_.low.data();
  std::uint8_t* high = ruleRuns_.high.data();
  // Each row's runs are its own: the rows are shared out like a step's.
  rowWorkers->ForRows(screenHeight, width, [&](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r) {
      const std::uint8_t* m = mask + static_cast<std::size_t>(r) * width;
      const std::size_t at = static_cast<std::size_t>(r) * runs;
      for (int run = 0; run < runs; ++run) {
        const int c0 = run * kChunk;
        RunRange(m + c0, std::min(kChunk, width - c0), low + at + run, high + at + run);
      }
    }
  });
  ruleRuns_.of = transition_.maskPicture.get();
}

void CDraw::StepRule(const int (&factors)[256]) {
  if (ruleRuns_.of != transition_.maskPicture.get())
    IndexRuleRuns();
  const TransitionArea a = Area();
  const int runs = (screenWidth + kChunk - 1) / kChunk;
  // The rule is laid over the screen: its byte of a pixel has the back buffer's pixel index.
  const std::size_t first = a.backStart / 3;
  const auto row = static_cast<std::size_t>(first / static_cast<std::size_t>(screenWidth));
  ApplyRule(*rowWorkers, pixels + a.backStart,
            transition_.newScreen->colourPlane.data() + a.newStart,
            transition_.maskPicture->colourPlane.data() + first, ruleRuns_.low.data() + row * runs,
            ruleRuns_.high.data() + row * runs, static_cast<std::size_t>(runs), a.left,
            static_cast<std::size_t>(screenWidth) * 3, a.newStride,
            static_cast<std::size_t>(screenWidth), a.width, a.height, factors);
}

void CDraw::StepSoftRule() {
  if (!transition_.maskPicture) {
    EndRuleTransition();
    return;
  }
  const int level = std::min(transition_.stepIndex, 256);
  int factors[256];
  for (int m = 0; m < 256; ++m) {
    const int v = m + level;
    factors[m] = v < 255 ? kKeep : v > 330 ? kCopy : kSoftBand;
  }
  StepRule(factors);
  transition_.stepIndex += 4;
  if (transition_.stepIndex > transition_.stepCount)
    EndRuleTransition();
}

void CDraw::StepHardRule() {
  if (!transition_.maskPicture) {
    EndRuleTransition();
    return;
  }
  const int level = std::min(transition_.stepIndex, 256);
  int factors[256];
  for (int m = 0; m < 256; ++m)
    factors[m] = m + level >= 255 ? kCopy : kKeep;
  StepRule(factors);
  transition_.stepIndex += 3;
  if (transition_.stepIndex > transition_.stepCount)
    EndRuleTransition();
}

}  // namespace quill
