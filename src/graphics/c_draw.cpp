#include "graphics/c_draw.h"

namespace quill {

CDraw::CDraw() = default;

bool CDraw::CreateSurface(int width, int height, int /*unused*/, int layers) {
  if (!CreateDibSurface(width, height, 24))
    return false;
  screenWidth = width;
  screenHeight = height;
  pixels = Bits();
  layerCount = layers;
  ClearSurface();
  return true;
}

void CDraw::ClearSurface() {
  if (pixels == nullptr)
    return;
  const auto b = static_cast<std::uint8_t>(backgroundColour >> 16);
  const auto g = static_cast<std::uint8_t>(backgroundColour >> 8);
  const auto r = static_cast<std::uint8_t>(backgroundColour);
  std::uint8_t* p = pixels;
  const std::size_t count =
      static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight);
  for (std::size_t i = 0; i < count; ++i, p += 3) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
  }
}

void CDraw::Save() {
  BeginSave();
}

void CDraw::Load() {}

}  // namespace quill
