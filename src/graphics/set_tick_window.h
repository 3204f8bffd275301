// The message window as the renderer's set tick sees it: its rectangle and transparency byte.
#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace quill {

struct SetTickWindow {
  platform::Rect rect{};
  std::uint8_t transparency = 0;
};

}  // namespace quill
