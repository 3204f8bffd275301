// A channel's level and its fades: the fade set-ups and the 100 ms step that moves the volume
// toward the music level or down to silence.
#include <algorithm>

#include "sound/stream_channel.h"

namespace quill {

void StreamChannel::SetLevel(double level) {
  if (active == 1 && isCurrent == 1) {
    volume = level;
    fadeStep = 0;
    ApplyVolume();
  }
}

void StreamChannel::ApplyVolume() {
  if (buffer != nullptr)
    buffer->SetVolume(std::clamp(static_cast<int>(volume), platform::SoundBuffer::kMinVolume,
                                 platform::SoundBuffer::kMaxVolume));
}

void StreamChannel::FadeOut(double step, int tickMs) {
  fadeStep = step;
  fadeTickMs = tickMs;
  fadeElapsedMs = 0;
  isCurrent = 0;
}

void StreamChannel::FadeIn(double step, int tickMs) {
  FadeOut(step, tickMs);
  volume = platform::SoundBuffer::kMinVolume;
  isCurrent = 1;
}

void StreamChannel::FadeToward(double target, int steps, int tickMs) {
  if (active != 1)
    return;
  if (isCurrent == 1) {
    fadeStep = (target - volume) / steps;
    fadeTickMs = tickMs;
    fadeElapsedMs = 0;
  } else {
    fadeStep = 0;
    Stop();
  }
}

void StreamChannel::TakeBack(double level) {
  isCurrent = 1;
  fadeElapsedMs = 0;
  fadeTickMs = 0;
  volume = level;
  ApplyVolume();
  RaisePriority();
}

bool StreamChannel::StepFade(int periodMs, int musicVolume) {
  if (active != 1)
    return false;
  if (fadeStep == 0)
    return true;
  fadeElapsedMs += periodMs;
  // A step that is not positive ends the fade at once: it would never reach its end.
  while (fadeTickMs <= fadeElapsedMs) {
    fadeElapsedMs -= fadeTickMs;
    if (isCurrent == 1) {
      volume += fadeStep;
      if (volume >= musicVolume || fadeStep <= 0) {
        volume = musicVolume;
        fadeTickMs = 0;
        fadeElapsedMs = 0;
        fadeStep = 0;
        ApplyVolume();
        break;
      }
    } else {
      volume -= fadeStep;
      if (volume <= platform::SoundBuffer::kMinVolume || fadeStep <= 0) {
        fadeStep = 0;
        Stop();
        break;
      }
    }
    // A channel taken back (no tick) steps once per period.
    if (fadeTickMs <= 0)
      break;
  }
  return active == 1;
}

}  // namespace quill
