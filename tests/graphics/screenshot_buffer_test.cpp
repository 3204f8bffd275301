#include "graphics/screenshot_buffer.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(ScreenshotBufferAlone, RowsRunFromTheBottomAndASecondMakeKeepsTheBuffer) {
  ScreenshotBuffer b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.RowCount(), 0u);
  b.Make(4, 3);
  ASSERT_EQ(b.Size(), 4u * 3 * 3);
  ASSERT_EQ(b.RowCount(), 3u);
  const std::uint8_t* first = b.Data();
  // Row 0 is the screen's bottom row, the last one in memory; 12 bytes a row.
  EXPECT_EQ(b.Row(0), first + 24);
  EXPECT_EQ(b.Row(1), first + 12);
  EXPECT_EQ(b.Row(2), first);
  for (std::size_t i = 0; i < b.Size(); ++i)
    ASSERT_EQ(first[i], 0) << i;
  b.Row(1)[5] = 9;
  b.Make(8, 8);
  EXPECT_EQ(b.Data(), first);
  EXPECT_EQ(b.Size(), 36u);
  EXPECT_EQ(b.Row(1)[5], 9);
  b.Free();
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.RowCount(), 0u);
  // Freed, it is made again at the size asked now.
  b.Make(8, 2);
  EXPECT_EQ(b.Size(), 48u);
  EXPECT_EQ(b.Row(0), b.Data() + 24);
}

}  // namespace
}  // namespace quill
