// Screen effects: short accents over the whole screen that leave the scene as it was. The
// flashes and the zoom pulse draw over a snapshot of the screen and put it back; the shake only
// moves the presented picture.
#include <cmath>
#include <vector>

#include "graphics/c_draw.h"

namespace quill {
namespace {

constexpr int kShakeOffsets[8] = {-10, 10, -10, 10, -10, 10, -10, 0};
constexpr int kFlashSteps = 8;
constexpr int kFlashRestoreMs = 70;
constexpr int kShakeStepMs = 50;

}  // namespace

void CDraw::StartScreenEffect(int kind, int steps, int interval) {
  effect_.kind = kind;
  effect_.stepCount = steps;
  effect_.stepIndex = 0;
  effect_.interval = interval;
  effect_.running = 1;
}

void CDraw::StartFlash() {
  StartScreenEffect(ScreenEffectState::kFlash, kFlashSteps, 0);
}

void CDraw::StartShake() {
  StartScreenEffect(ScreenEffectState::kShake, kFlashSteps, 0);
}

int CDraw::StartColourFlash(int count, int durationMs, COLORREF colour) {
  // A count of none would divide the duration by zero or never reach its end.
  if (count <= 0)
    return 0;
  effect_.colourFlashColour = colour;
  StartScreenEffect(ScreenEffectState::kColourFlash, 2 * count, durationMs / count);
  return durationMs / count;
}

void CDraw::StartZoomPulse(int count, int durationMs, int perMille) {
  // A factor of zero or less has no picture to scale to.
  if (count <= 0 || perMille <= 0)
    return;
  effect_.zoomPulseFactor = perMille / 1000.0;
  StartScreenEffect(ScreenEffectState::kZoomPulse, 2 * count, durationMs / count);
}

void CDraw::StopScreenEffect() {
  effect_.running = 0;
  effect_.kind = 0;
  shake_ = {};
}

int CDraw::StepScreenEffect(std::uint32_t now) {
  if (effect_.running == 0)
    return 0;
  // The first step is due at once, the others once more than the interval has passed.
  if (effect_.stepIndex != 0 && static_cast<int>(now - effect_.tickLast) <= effect_.interval)
    return 0;
  const int k = effect_.stepIndex;
  const bool restore = (k & 1) != 0;
  if (effect_.kind != ScreenEffectState::kShake && k == 0) {
    if (!effect_.snapshot)
      effect_.snapshot = CPicture::Create();
    effect_.snapshot->colourOnly = 1;
    effect_.snapshot->Allocate(0, 0, screenWidth, screenHeight);
    CaptureToPicture(*effect_.snapshot);
  }
  switch (effect_.kind) {
    case ScreenEffectState::kFlash:
      effect_.interval = restore ? kFlashRestoreMs : 0;
      if (restore)
        PutPictureBack(*effect_.snapshot);
      else
        FillRect({0, 0, screenWidth, screenHeight}, 0xFFFFFF);
      break;
    case ScreenEffectState::kShake:
      shake_.y = kShakeOffsets[k & 7];
      effect_.interval = kShakeStepMs;
      break;
    case ScreenEffectState::kColourFlash:
      if (restore)
        PutPictureBack(*effect_.snapshot);
      else
        FillRect({0, 0, screenWidth, screenHeight}, effect_.colourFlashColour);
      break;
    case ScreenEffectState::kZoomPulse:
      if (restore)
        PutPictureBack(*effect_.snapshot);
      else
        DrawScaledSnapshot();
      break;
    default:
      break;
  }
  if (++effect_.stepIndex >= effect_.stepCount)
    StopScreenEffect();
  effect_.tickLast = now;
  return 1;
}

void CDraw::DrawScaledSnapshot() {
  const double f = effect_.zoomPulseFactor;
  if (!effect_.snapshot || !(f > 0.0))
    return;
  const int x0 = static_cast<int>(std::trunc((screenWidth - screenWidth / f) * 0.5));
  const int y0 = static_cast<int>(std::trunc((screenHeight - screenHeight / f) * 0.5));
  std::vector<int> t(static_cast<std::size_t>(std::max(screenWidth, screenHeight)));
  for (std::size_t i = 0; i < t.size(); ++i) {
    const double v = std::trunc(static_cast<double>(i) / f);
    t[i] = std::fabs(v) < (1 << 29) ? static_cast<int>(v) : kOffScreen;
  }
  DrawScaled(*effect_.snapshot, t, x0, y0);
}

void CDraw::DrawScaled(const CPicture& source, std::span<const int> t, int x0, int y0) {
  const int w = screenWidth;
  const int h = screenHeight;
  const auto bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  if (pixels == nullptr || source.width != w || source.height != h ||
      static_cast<std::size_t>(source.colourPlane.capacity()) < bytes ||
      t.size() < static_cast<std::size_t>(std::max(w, h)))
    return;
  // The source byte of every column, -1 where the column takes nothing.
  std::vector<std::ptrdiff_t> columns(static_cast<std::size_t>(w));
  for (int j = 0; j < w; ++j) {
    const std::int64_t sx = static_cast<std::int64_t>(t[static_cast<std::size_t>(j)]) + x0;
    columns[static_cast<std::size_t>(j)] =
        t[static_cast<std::size_t>(j)] != kOffScreen && sx >= 0 && sx < w
            ? static_cast<std::ptrdiff_t>(sx) * 3
            : -1;
  }
  const std::uint8_t* from = source.colourPlane.data();
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  for (int r = 0; r < h; ++r) {
    const int tr = t[static_cast<std::size_t>(r)];
    const std::int64_t sy = static_cast<std::int64_t>(tr) + y0;
    if (tr == kOffScreen || sy < 0 || sy >= h)
      continue;
    const std::uint8_t* __restrict s = from + static_cast<std::size_t>(sy) * stride;
    std::uint8_t* __restrict d = pixels + static_cast<std::size_t>(r) * stride;
    for (int j = 0; j < w; ++j) {
      const std::ptrdiff_t o = columns[static_cast<std::size_t>(j)];
      if (o < 0)
        continue;
      d[3 * j] = s[o];
      d[3 * j + 1] = s[o + 1];
      d[3 * j + 2] = s[o + 2];
    }
  }
}

}  // namespace quill
