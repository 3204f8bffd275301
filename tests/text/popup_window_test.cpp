#include <gtest/gtest.h>

#include "support/picture_fixtures.h"
#include "text/popup_window.h"

namespace quill {
namespace {

TEST(PopupWindow, TheLayoutCountsFirstLinesAndGrowsForSeveralLinesOnce) {
  PopupWindow p;
  p.tileSize = 8;
  p.x = 100;
  p.y = 50;
  p.texts = {"\x82\xA0\x82\xA2\xFE", "\x82\xA0\xFE\x82\xA0\x82\xA2\x82\xA4\xFE"};
  p.values = {1, 2};
  p.multiLine = 1;
  EXPECT_EQ(p.ComputeLayout(20, 24), 2);
  EXPECT_EQ(p.popupWidth, 20 + 40 + 5 * 8);  // the widest first line is two characters
  EXPECT_EQ(p.popupHeight, 2 * 24 + 24 + 8);
  EXPECT_EQ(p.textRect, (Rect{108, 58, 108 + 20 + 40, 50 + p.popupHeight}));
  EXPECT_EQ(p.ComputeLayout(20, 24), -1);
}

TEST(PopupWindow, TheFrameIsCutIntoNineTilesTopLeftFirst) {
  PopupWindow p;
  // A 3 × 3 grid of 4-pixel cells, cell (column, row) coloured 10 × row + column.
  p.framePicture = test::MakePicture(12, 12, 0, [](int column, int row) {
    test::Pixel px;
    px.colour[0] = static_cast<std::uint8_t>(10 * (row / 4) + column / 4);
    return px;
  });
  p.CutFrameTiles();
  ASSERT_EQ(p.tiles.size(), 9u);
  EXPECT_EQ(p.tileSize, 4);
  for (int i = 0; i < 9; ++i) {
    const CPicture& t = *p.tiles[static_cast<std::size_t>(i)];
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 4);
    EXPECT_EQ(t.colourPlane.data()[0], 10 * (i / 3) + i % 3) << i;
  }
  p.framePicture.reset();
  p.CutFrameTiles();  // once only
  EXPECT_EQ(p.tiles.size(), 9u);
}

}  // namespace
}  // namespace quill
