#include <gtest/gtest.h>

#include "base/region_list.h"

namespace quill {
namespace {

TEST(RegionListTest, TheFirstRectangleHoldingThePointAnswers) {
  RegionList list;
  EXPECT_EQ(list.HitTest(0, 0), -1);
  list.Add({100, 100, 200, 150});
  list.Add({150, 120, 300, 200});
  list.Add({9000, 9000, 12000, 12000});
  EXPECT_EQ(list.bounds, (platform::Rect{0, 0, 9999, 9999}));
  const struct {
    int x, y, index;
  } cases[] = {
      {160, 130, 0},     // both hold it: the first wins
      {250, 190, 1},     //
      {50, 50, -1},      // inside the bounds, in no rectangle
      {200, 100, -1},    // the first one's right edge is excluded
      {300, 150, -1},    // the second one's right edge
      {299, 199, 1},     //
      {150, 200, -1},    // bottom edge
      {9998, 9998, 2},   //
      {9999, 9999, -1},  // beyond the bounds, though inside the rectangle
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.HitTest(c.x, c.y), c.index) << c.x << "," << c.y;
  list.Clear();
  EXPECT_EQ(list.HitTest(160, 130), -1);
  list.Add({150, 120, 300, 200});
  EXPECT_EQ(list.HitTest(160, 130), 0);
  EXPECT_EQ(list.bounds, (platform::Rect{0, 0, 300, 200}));
}

}  // namespace
}  // namespace quill
