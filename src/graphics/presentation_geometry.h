// Where the game picture stands on the display: the display's size, the scaled picture on it and
// its scale against the game's size. In a window both are the game size at the origin, 1:1.
#pragma once

namespace quill {

// The picture's size and its offset on the screen.
struct PictureGeometry {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  constexpr bool operator==(const PictureGeometry&) const = default;
};

struct PresentationGeometry {
  int displayWidth = 1280;
  int displayHeight = 720;
  PictureGeometry picture{1280, 720, 0, 0};
  double scaleX = 1.0;
  double scaleY = 1.0;
};

}  // namespace quill
