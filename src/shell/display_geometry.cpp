/*
 * Places the game's picture on a screen and maps window positions back to game pixels, with 64-bit
 * products where sizes are multiplied.
 */
#include "shell/display_geometry.h"

#include <cstdint>

namespace quill {

PictureGeometry FitPicture(int screenWidth, int screenHeight, int gameWidth, int gameHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
    return {};
  const std::int64_t sw = screenWidth, sh = screenHeight, gw = gameWidth, gh = gameHeight;
  PictureGeometry g;
  // Compared and scaled in whole numbers, so that exact fits (1920 x 1080 for 1280 x 720) come
  // out exact.
  if (sw * gh <= sh * gw) {
    // The width limits: 1600 x 1200 for 1280 x 720 gives height 900 and top 150.
    g.width = screenWidth;
    g.height = static_cast<int>(sw * gh / gw);
    g.top = (screenHeight - g.height) / 2;
  } else {
    g.height = screenHeight;
    g.width = static_cast<int>(sh * gw / gh);
    g.left = (screenWidth - g.width) / 2;
  }
  return g;
}

PictureGeometry CentrePicture(int screenWidth, int screenHeight, int gameWidth, int gameHeight) {
  // A screen smaller than the game gives negative offsets.
  return {gameWidth, gameHeight, (screenWidth - gameWidth) / 2, (screenHeight - gameHeight) / 2};
}

int ToGamePixel(int pos, int offset, int size, int gameSize) {
  if (size <= 0 || gameSize <= 0)
    return 0;
  const std::int64_t d = std::int64_t{pos} - offset;
  if (d < 0)
    return 0;
  if (d >= size)
    return gameSize - 1;
  // Here d is at most size - 1, so the result stays below gameSize: 1919 of 1920 gives 1279 of
  // 1280.
  return static_cast<int>(d * gameSize / size);
}

}  // namespace quill
