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
bool PacedStep(TransitionState& t, platform::Clock& clock, Step step) {
  t.tickNow = clock.TickCount();
  t.tickElapsed = static_cast<int>(t.tickNow - t.tickLast);
  if (t.tickElapsed <= t.stepInterval) {
    clock.Sleep(1);
    return false;
  }
  step();
  t.tickLast = clock.TickCount();
  t.tickElapsed = static_cast<int>(t.tickLast - t.tickNow);
  return true;
}

}  // namespace

bool CDraw::TickZoomEffect(platform::Clock& clock) {
  return PacedStep(transition_, clock, [this] { StepZoomEffect(); });
}

bool CDraw::TickStampEffect(LZW& lzw, platform::Clock& clock) {
  return PacedStep(transition_, clock, [&] { StepStampEffect(lzw); });
}

void CDraw::SetZoomFocus(int inX, int inY, int outX, int outY) {
  const int w = screenWidth;
  const int h = screenHeight;
  transition_.zoomStamp.zoomFocusIn = {w - std::clamp(inX, 0, w), std::clamp(inY, 0, h)};
  transition_.zoomStamp.zoomFocusOut = {w - std::clamp(outX, 0, w), std::clamp(outY, 0, h)};
}

void CDraw::StartTimedZoom(std::int32_t perMille) {
  // A magnification of none or less would scale by infinity: it stays at 1.
  const double magnification = perMille > 0 ? perMille / 1000.0 : 1.0;
  transition_.zoomStamp.zoomMinScale = 1.0 / magnification;
  transition_.zoomStamp.zoomScaleStep = (1.0 - transition_.zoomStamp.zoomMinScale) / kZoomHalf;
  transition_.zoomStamp.zoomScale = 1.0;
  transition_.zoomStamp.zoomRunning = 1;
}

void CDraw::PrepareStamps(LZW& lzw, std::int32_t n, std::int32_t overlap) {
  lzw.LoadPicture(n, 0, 0);
  const PicturePtr tile = lzw.GetCachedPicture(n);
  transition_.zoomStamp.stampRunning = 0;
  transition_.zoomStamp.stampPicture.reset();
  transition_.zoomStamp.stampPictureNumber = -1;
  if (tile &&
      LayOutStamps(screenWidth, screenHeight, tile->width, tile->height, overlap,
                   transition_.zoomStamp.stampPositions, transition_.zoomStamp.stampGroups)) {
    // The stamps move a copy of their own: the cached tile may be shown elsewhere.
    transition_.zoomStamp.stampPicture = std::make_shared<CPicture>(*tile);
    transition_.zoomStamp.stampPictureNumber = n;
    transition_.zoomStamp.stampRunning = 1;
  }
}

void CDraw::StartStamps(PicturePtr tile, std::vector<std::pair<int, int>> at,
                        std::vector<int> groups) {
  ZoomStampState& z = transition_.zoomStamp;
  z.stampPicture = std::move(tile);
  z.stampPositions = std::move(at);
  z.stampGroups = std::move(groups);
  z.stampRunning = 1;
}

void CDraw::EndMovingEffect() {
  transitionRunning = 0;
  transitionClip.Clear();
  displayChanged = 0;
  transition_.zoomStamp.zoomRunning = 0;
}

void CDraw::StepZoomEffect() {
  if (!SnapshotsCoverScreen()) {
    CompleteTransition();
    EndMovingEffect();
    return;
  }
  const int k = transition_.stepIndex;
  const bool in = k < kZoomHalf;
  double f = in ? transition_.zoomStamp.zoomScale - transition_.zoomStamp.zoomScaleStep
                : transition_.zoomStamp.zoomScale + transition_.zoomStamp.zoomScaleStep;
  // The sums drift from 1 by a rounding: the last step shows the new screen as it is.
  if (k + 1 >= transition_.stepCount)
    f = 1.0;
  transition_.zoomStamp.zoomScale = f;
  const ZoomFocus& focus =
      in ? transition_.zoomStamp.zoomFocusIn : transition_.zoomStamp.zoomFocusOut;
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
    DrawScaled(in ? *transition_.oldScreen : *transition_.newScreen, t, static_cast<int>(x0),
               static_cast<int>(y0));
  if (++transition_.stepIndex >= transition_.stepCount)
    EndMovingEffect();
}

void CDraw::StepStampEffect(LZW& lzw) {
  const int groups = static_cast<int>(transition_.zoomStamp.stampGroups.size());
  const int n = ++transition_.stepIndex;
  const bool ends =
      n >= transition_.stepCount || groups == 0 || !transition_.zoomStamp.stampPicture;
  if (groups > 0 && transition_.zoomStamp.stampPicture && SnapshotsCoverScreen()) {
    // The stamps of the groups before `first` are skipped.
    const auto drawGroups = [&](int first, int last) {
      std::size_t pos = 0;
      for (int g = 0; g < first && g < groups; ++g)
        pos += static_cast<std::size_t>(
            std::max(transition_.zoomStamp.stampGroups[static_cast<std::size_t>(g)], 0));
      for (int g = std::max(first, 0); g < last; ++g) {
        const int count = transition_.zoomStamp.stampGroups[static_cast<std::size_t>(g)];
        for (int i = 0; i < count && pos < transition_.zoomStamp.stampPositions.size();
             ++i, ++pos) {
          transition_.zoomStamp.stampPicture->PlaceAt(
              transition_.zoomStamp.stampPositions[pos].first,
              transition_.zoomStamp.stampPositions[pos].second);
          DrawPicture(*transition_.zoomStamp.stampPicture);
        }
      }
    };
    if (n < groups) {
      PutPictureBack(*transition_.oldScreen);
      drawGroups(0, n);
    } else {
      transition_.stepInterval = n == groups ? kStampHoldMs : kStampStepMs;
      PutPictureBack(*transition_.newScreen);
      drawGroups(n - groups, groups);
    }
  }
  if (!ends)
    return;
  if (n < transition_.stepCount || groups == 0)
    CompleteTransition();
  transitionRunning = 0;
  transition_.zoomStamp.stampRunning = 0;
  // The cache keeps the tile while something on the screen still shows it.
  if (transition_.zoomStamp.stampPictureNumber >= 0 &&
      IsPictureUnused(transition_.zoomStamp.stampPictureNumber) != 0)
    lzw.ReleasePicture(transition_.zoomStamp.stampPictureNumber);
  transition_.zoomStamp.stampPicture.reset();
  transition_.zoomStamp.stampPictureNumber = -1;
  EndMovingEffect();
}

}  // namespace quill
