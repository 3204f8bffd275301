// Where the game's picture lies on a full screen, and which game pixel a window position shows.
#pragma once

#include "graphics/presentation_geometry.h"

namespace quill {

// The game's picture stretched as large as the screen holds it without changing its shape and
// centred: a screen wider than the game gets bars left and right, a narrower one above and below.
PictureGeometry FitPicture(int screenWidth, int screenHeight, int gameWidth, int gameHeight);

// The game's picture unscaled in the middle of the screen.
PictureGeometry CentrePicture(int screenWidth, int screenHeight, int gameWidth, int gameHeight);

// The game pixel (one axis) under window position pos, for a picture of size pixels placed at
// offset that shows gameSize pixels: the stretch's own nearest-neighbour rule, and positions
// beside the picture give its nearest edge, so the result is always inside the game.
int ToGamePixel(int pos, int offset, int size, int gameSize);

}  // namespace quill
