// The application icon drawn at its installed sizes.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "icon_drawing.h"

namespace quill::icons {
namespace {

std::array<int, 4> PixelAt(const kit::RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

TEST(IconDrawing, TheLargeSizesAreDrawnAtTheirOwnSize) {
  const kit::RgbaImage icon = DrawIcon(256);
  ASSERT_EQ(icon.rgba.size(), 256u * 256 * 4);
  struct Case {
    int x, y;
    std::array<int, 4> rgba;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 0, 0}},              // outside the tile's rounded corner
      {20, 128, {32, 48, 76, 255}},      // the tile, half way down its gradient
      {136, 127, {168, 156, 126, 255}},  // the shaft through the vane, at its middle
      {127, 118, {240, 232, 208, 255}},  // the vane's near side
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelAt(icon, c.x, c.y), c.rgba) << c.x << "," << c.y;

  // Smoothed edges, where an enlarged 16-pixel icon has two colours in blocks of 16.
  std::set<std::array<int, 4>> colours;
  bool blocky = true;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      colours.insert(PixelAt(icon, x, y));
      blocky = blocky && PixelAt(icon, x, y) == PixelAt(icon, x / 16 * 16, y / 16 * 16);
    }
  }
  EXPECT_GT(colours.size(), 100u);
  EXPECT_FALSE(blocky);
  const auto edge = PixelAt(icon, 128, 7);  // the tile's top edge at 7.68 pixels
  EXPECT_GT(edge[3], 0);
  EXPECT_LT(edge[3], 255);
}

}  // namespace
}  // namespace quill::icons
