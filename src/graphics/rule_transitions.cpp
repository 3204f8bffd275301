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
  PicturePtr rule = lzw.LoadRulePicture(k);
  // The rule is read as one byte per screen pixel; a smaller picture cannot say where every
  // pixel goes.
  const auto needed =
      static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight);
  if (!rule || static_cast<std::size_t>(rule->colourPlane.capacity()) < needed)
    return 0;
  maskPicture = std::move(rule);
  return 1;
}

void CDraw::EndRuleTransition() {
  CompleteTransition();
  maskPicture.reset();
}

namespace {

// One rule step over the area: factors[m] says what happens to a pixel of rule value m.
void ApplyRule(std::uint8_t* back, const std::uint8_t* fresh, const std::uint8_t* mask,
               std::size_t backStride, std::size_t newStride, std::size_t maskStride, int width,
               int height, const int (&factors)[256]) {
  for (int r = 0; r < height; ++r) {
    std::uint8_t* __restrict d = back + r * backStride;
    const std::uint8_t* __restrict s = fresh + r * newStride;
    const std::uint8_t* __restrict m = mask + r * maskStride;
    for (int c = 0; c < width; ++c) {
      const int f = factors[m[c]];
      if (f == kKeep)
        continue;
      std::uint8_t* p = d + 3 * c;
      const std::uint8_t* n = s + 3 * c;
      if (f == kCopy) {
        p[0] = n[0];
        p[1] = n[1];
        p[2] = n[2];
      } else {
        p[0] = static_cast<std::uint8_t>(pixel::Blend(n[0], p[0], f));
        p[1] = static_cast<std::uint8_t>(pixel::Blend(n[1], p[1], f));
        p[2] = static_cast<std::uint8_t>(pixel::Blend(n[2], p[2], f));
      }
    }
  }
}

}  // namespace

void CDraw::StepSoftRule() {
  if (!maskPicture) {
    EndRuleTransition();
    return;
  }
  const int level = std::min(stepIndex, 256);
  int factors[256];
  for (int m = 0; m < 256; ++m) {
    const int v = m + level;
    factors[m] = v < 255 ? kKeep : v > 330 ? kCopy : kSoftBand;
  }
  const TransitionArea a = Area();
  // The rule is laid over the screen: its byte of a pixel has the back buffer's pixel index.
  ApplyRule(pixels + a.backStart, newScreen->colourPlane.data() + a.newStart,
            maskPicture->colourPlane.data() + a.backStart / 3,
            static_cast<std::size_t>(screenWidth) * 3, a.newStride,
            static_cast<std::size_t>(screenWidth), a.width, a.height, factors);
  stepIndex += 4;
  if (stepIndex > stepCount)
    EndRuleTransition();
}

void CDraw::StepHardRule() {
  if (!maskPicture) {
    EndRuleTransition();
    return;
  }
  const int level = std::min(stepIndex, 256);
  int factors[256];
  for (int m = 0; m < 256; ++m)
    factors[m] = m + level >= 255 ? kCopy : kKeep;
  const TransitionArea a = Area();
  ApplyRule(pixels + a.backStart, newScreen->colourPlane.data() + a.newStart,
            maskPicture->colourPlane.data() + a.backStart / 3,
            static_cast<std::size_t>(screenWidth) * 3, a.newStride,
            static_cast<std::size_t>(screenWidth), a.width, a.height, factors);
  stepIndex += 3;
  if (stepIndex > stepCount)
    EndRuleTransition();
}

}  // namespace quill
