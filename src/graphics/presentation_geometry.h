// Where the game picture stands on the display: the display's size and the scaled picture on it.
// In a window both are the game size at the origin.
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
};

}  // namespace quill
