#include <gtest/gtest.h>

#include <vector>

#include "graphics/picture_builders.h"
#include "script/script_exception.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

// Nine c × c pieces, piece k coloured k in its first channel.
std::vector<PicturePtr> Pieces(int c) {
  std::vector<PicturePtr> pieces;
  for (int k = 0; k < 9; ++k)
    pieces.push_back(test::MakePicture(c, c, 7, [k](int, int) {
      test::Pixel p;
      p.colour[0] = static_cast<std::uint8_t>(k);
      return p;
    }));
  return pieces;
}

// First colour byte of the cell (column i, row e from the bottom) of cell size c.
int Cell(const CPicture& p, int c, int i, int e) {
  return p.colourPlane.data()[(static_cast<std::size_t>(e * c) * p.width + i * c) * 3];
}

TEST(PictureBuilders, AFrameRoundsItsCellsAndAddsARow) {
  struct Case {
    int w, h, c;
    int columns, rows;
  };
  for (const Case& k : {Case{100, 50, 16, 6, 4}, Case{24, 60, 16, 1, 5}, Case{25, 9, 16, 2, 2}}) {
    SCOPED_TRACE(k.w);
    const std::vector<PicturePtr> pieces = Pieces(k.c);
    const PicturePtr f = BuildFramePicture(k.w, k.h, k.c, pieces);
    ASSERT_EQ(f->width, k.columns * k.c);
    ASSERT_EQ(f->height, k.rows * k.c);
    EXPECT_EQ(f->flags, 0);
    const int last = k.columns - 1;
    const int top = k.rows - 1;
    EXPECT_EQ(Cell(*f, k.c, 0, 0), 0);
    EXPECT_EQ(Cell(*f, k.c, 0, top), 6);
    EXPECT_EQ(Cell(*f, k.c, last, 0), k.columns > 1 ? 2 : 0);
    EXPECT_EQ(Cell(*f, k.c, last, top), k.columns > 1 ? 8 : 6);
    if (k.rows > 2) {
      EXPECT_EQ(Cell(*f, k.c, 0, 1), 3);
    }
    if (k.columns > 2 && k.rows > 2) {
      EXPECT_EQ(Cell(*f, k.c, 1, 1), 4);
    }
  }
  EXPECT_THROW(BuildFramePicture(10, 10, 0, Pieces(4)), ScriptException);
}

TEST(PictureBuilders, AChoiceListHasASlotPerItemAndHighlightsFromTheTop) {
  const PicturePtr high = test::MakePicture(20, 8, 7, [](int, int) {
    test::Pixel p;
    p.colour = {1, 1, 1};
    p.alpha = {255, 255, 255};
    p.opaque = 1;
    return p;
  });
  const PicturePtr normal = test::MakePicture(20, 8, 7, [](int, int) {
    test::Pixel p;
    p.colour = {2, 2, 2};
    p.opaque = 1;
    return p;
  });
  std::vector<Rect> rects;
  const PicturePtr list = BuildChoiceListPicture(20, 30, 3, 0, high.get(), normal.get(), rects);
  ASSERT_EQ(list->width, 20);
  ASSERT_EQ(list->height, 30);
  // Slots of 10 rows from the bottom, each piece at the top of its slot.
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 2, 20, 10}, {0, 12, 20, 20}, {0, 22, 20, 30}}));
  auto colourAt = [&](int row) { return list->colourPlane.data()[row * 20 * 3]; };
  EXPECT_EQ(colourAt(22), 1);  // the top slot
  EXPECT_EQ(colourAt(12), 2);
  EXPECT_EQ(colourAt(2), 2);
  // The rows between the pieces are transparent.
  EXPECT_EQ(list->opaqueFlags.data()[0], 0);
  EXPECT_EQ(list->alphaPlane.data()[0], 0);
  rects.clear();
  // No items: no slots, and no division by their count.
  BuildChoiceListPicture(20, 0, 0, -1, high.get(), normal.get(), rects);
  EXPECT_TRUE(rects.empty());
}

TEST(PictureBuilders, ANumberDrawsAsItsStripDraws) {
  // A strip of ten 2 × 1 digits, digit k coloured k; the left pixel of each digit is
  // transparent in the masked strip.
  auto strip = [](std::uint8_t flags) {
    return test::MakePicture(20, 1, flags, [](int column, int) {
      test::Pixel p;
      p.colour[0] = static_cast<std::uint8_t>(column / 2);
      p.opaque = column % 2;
      return p;
    });
  };
  const PicturePtr masked = BuildNumberPicture(*strip(7), 40);
  ASSERT_EQ(masked->width, 4);
  EXPECT_EQ(masked->flags, 7);
  EXPECT_EQ(std::vector<int>(masked->opaqueFlags.data(), masked->opaqueFlags.data() + 4),
            (std::vector<int>{0, 1, 0, 1}));
  // A strip drawn as an opaque rectangle has opaque digits, whatever its flag planes hold.
  const PicturePtr opaque = BuildNumberPicture(*strip(0), 40);
  EXPECT_EQ(std::vector<int>(opaque->opaqueFlags.data(), opaque->opaqueFlags.data() + 4),
            (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int>(opaque->blendFlags.data(), opaque->blendFlags.data() + 4),
            (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Cell(*opaque, 2, 0, 0), 4);
  EXPECT_EQ(Cell(*opaque, 2, 1, 0), 0);
}

}  // namespace
}  // namespace quill
