// The timed zoom (code 2000): the old screen magnified toward one point, then the new screen
// shrinking back from another. The stamps (code 2001): groups of a tile picture dropped on the
// old screen, the new screen shown under them, then the groups lifted oldest first.
#include <algorithm>
#include <cmath>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/stamp_layout.h"
#include "platform/clock.h"

namespace quill {
namespace {

constexpr int kZoomHalf = 30;
constexpr int kStampHoldMs = 500;
constexpr int kStampStepMs = 50;

// One paced step of the zoom or the stamps: due only once more than the interval has passed,
// the next interval counted from after the drawing.
template <typename Step>
bool PacedStep(CDraw& d, platform::Clock& clock, Step step) {
  d.tickNow = clock.TickCount();
  d.tickElapsed = static_cast<int>(d.tickNow - d.tickLast);
  if (d.tickElapsed <= d.stepInterval) {
    clock.Sleep(1);
    return false;
  }
  step();
  d.tickLast = clock.TickCount();
  d.tickElapsed = static_cast<int>(d.tickLast - d.tickNow);
  return true;
}

}  // namespace

bool CDraw::TickZoomEffect(platform::Clock& clock) {
  return PacedStep(*this, clock, [this] { StepZoomEffect(); });
}

bool CDraw::TickStampEffect(LZW& lzw, platform::Clock& clock) {
  return PacedStep(*this, clock, [&] { StepStampEffect(lzw); });
}

void CDraw::SetZoomFocus(int inX, int inY, int outX, int outY) {
  const int w = screenWidth;
  const int h = screenHeight;
  zoomStamp.zoomFocusIn = {w - std::clamp(inX, 0, w), std::clamp(inY, 0, h)};
  zoomStamp.zoomFocusOut = {w - std::clamp(outX, 0, w), std::clamp(outY, 0, h)};
}

void CDraw::StartTimedZoom(std::int32_t perMille) {
  // A magnification of none or less would scale by infinity: it stays at 1.
  const double magnification = perMille > 0 ? perMille / 1000.0 : 1.0;
  zoomStamp.zoomMinScale = 1.0 / magnification;
  zoomStamp.zoomScaleStep = (1.0 - zoomStamp.zoomMinScale) / kZoomHalf;
  zoomStamp.zoomScale = 1.0;
  zoomStamp.zoomRunning = 1;
}

void CDraw::PrepareStamps(LZW& lzw, std::int32_t n, std::int32_t overlap) {
  lzw.LoadPicture(n, 0, 0);
  const PicturePtr tile = lzw.GetCachedPicture(n);
  zoomStamp.stampRunning = 0;
  zoomStamp.stampPicture.reset();
  zoomStamp.stampPictureNumber = -1;
  if (tile && LayOutStamps(screenWidth, screenHeight, tile->width, tile->height, overlap,
                           zoomStamp.stampPositions, zoomStamp.stampGroups)) {
    // The stamps move a copy of their own: the cached tile may be shown elsewhere.
    zoomStamp.stampPicture = std::make_shared<CPicture>(*tile);
    zoomStamp.stampPictureNumber = n;
    zoomStamp.stampRunning = 1;
  }
}

void CDraw::EndMovingEffect() {
  transitionRunning = 0;
  transitionClip.Clear();
  displayChanged = 0;
  zoomStamp.zoomRunning = 0;
}

void CDraw::StepZoomEffect() {
  if (!SnapshotsCoverScreen()) {
    CompleteTransition();
    EndMovingEffect();
    return;
  }
  const int k = stepIndex;
  const bool in = k < kZoomHalf;
  double f = in ? zoomStamp.zoomScale - zoomStamp.zoomScaleStep
                : zoomStamp.zoomScale + zoomStamp.zoomScaleStep;
  // The sums drift from 1 by a rounding: the last step shows the new screen as it is.
  if (k + 1 >= stepCount)
    f = 1.0;
  zoomStamp.zoomScale = f;
  const ZoomFocus& focus = in ? zoomStamp.zoomFocusIn : zoomStamp.zoomFocusOut;
  const int w = screenWidth;
  const int h = screenHeight;
  const double ex = w - focus.fromRight;
  const double ey = h - focus.y;
  const double x0 = std::trunc(ex - f * ex);
  const double y0 = std::trunc(ey - f * ey);
  std::vector<int> t(static_cast<std::size_t>(std::max(w, h)));
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double v = std::trunc(f * static_cast<double>(i));
    t[i] = std::fabs(v) < (1 << 29) ? static_cast<int>(v) : kOffScreen;
  }
  if (std::fabs(x0) < (1 << 29) && std::fabs(y0) < (1 << 29))
    DrawScaled(in ? *oldScreen : *newScreen, t, static_cast<int>(x0), static_cast<int>(y0));
  if (++stepIndex >= stepCount)
    EndMovingEffect();
}

void CDraw::StepStampEffect(LZW& lzw) {
  const int groups = static_cast<int>(zoomStamp.stampGroups.size());
  const int n = ++stepIndex;
  const bool ends = n >= stepCount || groups == 0 || !zoomStamp.stampPicture;
  if (groups > 0 && zoomStamp.stampPicture && SnapshotsCoverScreen()) {
    // The stamps of the groups before `first` are skipped.
    const auto drawGroups = [&](int first, int last) {
      std::size_t pos = 0;
      for (int g = 0; g < first && g < groups; ++g)
        pos += static_cast<std::size_t>(
            std::max(zoomStamp.stampGroups[static_cast<std::size_t>(g)], 0));
      for (int g = std::max(first, 0); g < last; ++g) {
        const int count = zoomStamp.stampGroups[static_cast<std::size_t>(g)];
        for (int i = 0; i < count && pos < zoomStamp.stampPositions.size(); ++i, ++pos) {
          zoomStamp.stampPicture->PlaceAt(zoomStamp.stampPositions[pos].first,
                                          zoomStamp.stampPositions[pos].second);
          DrawPicture(*zoomStamp.stampPicture);
        }
      }
    };
    if (n < groups) {
      PutPictureBack(*oldScreen);
      drawGroups(0, n);
    } else {
      stepInterval = n == groups ? kStampHoldMs : kStampStepMs;
      PutPictureBack(*newScreen);
      drawGroups(n - groups, groups);
    }
  }
  if (!ends)
    return;
  if (n < stepCount || groups == 0)
    CompleteTransition();
  transitionRunning = 0;
  zoomStamp.stampRunning = 0;
  // The cache keeps the tile while something on the screen still shows it.
  if (zoomStamp.stampPictureNumber >= 0 && IsPictureUnused(zoomStamp.stampPictureNumber) != 0)
    lzw.ReleasePicture(zoomStamp.stampPictureNumber);
  zoomStamp.stampPicture.reset();
  zoomStamp.stampPictureNumber = -1;
  EndMovingEffect();
}

}  // namespace quill
