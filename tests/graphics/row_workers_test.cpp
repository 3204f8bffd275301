#include "graphics/row_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

TEST(RowWorkersTest, BandsCoverEveryRowOnceInOrder) {
  struct Case {
    int threads, rows;
    std::int64_t pixelsPerRow;
    int expectedBands;
  };
  // kPixelsPerBand is 48 Ki pixels: a pass is split only as far as it is worth.
  const Case cases[] = {
      {8, 720, 1280, 8},  {3, 720, 1280, 3}, {8, 720, 64, 1}, {8, 1, 1 << 20, 1},
      {8, 5, 1 << 20, 5}, {1, 720, 1280, 1}, {8, 0, 1280, 0}, {2, 7, 1 << 20, 2},
      {8, 8192, 8192, 8}, {8, 100, 1000, 2},
  };
  for (const Case& c : cases) {
    RowWorkers workers(c.threads);
    std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.rows));
    std::atomic<int> bands{0};
    workers.ForRows(c.rows, c.pixelsPerRow, [&](int first, int end) {
      ++bands;
      EXPECT_LT(first, end);
      for (int row = first; row < end; ++row)
        ++seen[static_cast<std::size_t>(row)];
    });
    EXPECT_EQ(bands, c.expectedBands) << c.threads << " threads, " << c.rows << " rows";
    for (int row = 0; row < c.rows; ++row)
      ASSERT_EQ(seen[static_cast<std::size_t>(row)], 1) << "row " << row;
  }
}

// Passes one right after the other, some after the workers fell asleep: none is lost, none is
// run twice, and the caller sees every band's writes when ForRows returns.
TEST(RowWorkersTest, ManyPassesInARowEachSeeTheirOwnWork) {
  RowWorkers workers(4);
  std::vector<int> rows(64);
  for (int pass = 1; pass <= 3000; ++pass) {
    workers.ForRows(64, RowWorkers::kPixelsPerBand, [&](int first, int end) {
      for (int row = first; row < end; ++row)
        rows[static_cast<std::size_t>(row)] += pass;
    });
    if (pass % 1000 == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int v : rows)
    ASSERT_EQ(v, 3000 * 3001 / 2);
}

// Every blit path over a screen large enough to be split gives the bytes of a single pass. The
// picture hangs off the left and bottom edges, so each band starts inside the clip.
TEST(RowWorkersTest, SplitBlitsMatchOnePass) {
  struct Case {
    const char* what;
    std::uint8_t flags;
    int mode;
    int grey;
    std::uint8_t cut;
    int level;  // below 256: a level blend in mode `mode`
  };
  const Case cases[] = {
      {"opaque", 0, 0, 0, 0, 256},        {"opaque mode 2", 0, 2, 0, 0, 256},
      {"opaque grey", 0, 0, 1, 0, 256},   {"masked", 3, 0, 0, 0, 256},
      {"masked mode 3", 3, 3, 0, 0, 256}, {"masked grey", 3, 0, 1, 0, 256},
      {"alpha", 7, 0, 0, 0, 256},         {"alpha mode 1", 7, 1, 0, 0, 256},
      {"alpha grey", 7, 0, 1, 0, 256},    {"alpha cut", 7, 0, 0, 90, 256},
      {"level", 7, 0, 0, 0, 77},          {"level screen", 7, 1, 0, 0, 200},
      {"level masked", 3, 0, 0, 0, 128},  {"level opaque", 0, 0, 0, 0, 3},
  };
  const auto fill = [](int column, int row) {
    const auto v = [&](int k) { return static_cast<std::uint8_t>(column * k + row * (k + 5)); };
    return test::Pixel{{v(3), v(5), v(7)},
                       {v(11), v(11), (column + row) % 3 == 0 ? v(11) : v(13)},
                       static_cast<std::uint8_t>(column % 5 != 0),
                       static_cast<std::uint8_t>(row % 3 != 0)};
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> results[2];
    for (int threads : {1, 8}) {
      CDraw draw;
      test::MakeSurface(draw, 1280, 720, 10, 0);
      draw.rowWorkers = std::make_unique<RowWorkers>(threads);
      test::FillPattern(draw);
      PicturePtr p = test::MakePicture(1203, 711, c.flags, fill);
      p->PlaceAt(-13, 17);
      p->compositeMode = c.mode;
      p->alphaCut = c.cut;
      draw.grayscaleActive = c.grey;
      if (c.level < 256)
        draw.DrawWithBlend(c.level, c.mode, *p);
      else
        draw.DrawPicture(*p);
      results[threads == 1 ? 0 : 1].assign(draw.pixels, draw.pixels + 1280 * 720 * 3);
    }
    EXPECT_TRUE(results[0] == results[1]) << c.what;
  }
}

}  // namespace
}  // namespace quill
