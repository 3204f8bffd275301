// The state of a running screen effect (a flash, a shake, a colour flash or a zoom pulse): its
// kind and paced steps with a clock of their own, apart from the transitions', and the
// snapshot of the screen the flashes and the pulse put back.
#pragma once

#include <cstdint>

#include "graphics/c_picture.h"

namespace quill {

// The shake's offset: presentation copies back-buffer pixel (px + x, py + y) to (px, py).
struct ShakeOffset {
  int x = 0;
  int y = 0;
};

struct ScreenEffectState {
  static constexpr int kFlash = 1;
  static constexpr int kShake = 2;
  static constexpr int kColourFlash = 3;
  static constexpr int kZoomPulse = 4;

  int kind = 0;
  int running = 0;
  int stepIndex = 0;
  int stepCount = 0;
  int interval = 0;
  std::uint32_t tickLast = 0;
  std::uint32_t colourFlashColour = 0;  // 0x00BBGGRR
  double zoomPulseFactor = 1.0;
  PicturePtr snapshot;
};

}  // namespace quill
