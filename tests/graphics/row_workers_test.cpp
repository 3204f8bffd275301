#include "graphics/row_workers.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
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
  // Passes of 256 Ki pixels (kPixelsToSplit) and more are split into bands of at least 16 Ki
  // pixels (kPixelsPerBand), at most 4 a thread (kBandsPerThread); smaller ones (a 64×64 redraw
  // of 20 layers among them) stay whole.
  const Case cases[] = {
      {8, 720, 1280, 32},  {3, 720, 1280, 12}, {8, 720, 400, 17},   {8, 1, 1 << 20, 1},
      {8, 5, 1 << 20, 5},  {1, 720, 1280, 1},  {8, 0, 1280, 0},     {2, 7, 1 << 20, 7},
      {8, 8192, 8192, 32}, {8, 100, 1000, 1},  {8, 64, 64 * 20, 1}, {8, 64, 4095, 1},
      {8, 64, 4096, 16},
  };
  for (const Case& c : cases) {
    RowWorkers workers(c.threads, RowWorkers::Sharing::Always);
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

// The caller takes its bands from the top and the workers theirs from the bottom, so that from
// pass to pass each thread keeps rows near those it had (and their bytes in its caches): in every
// pass the caller's rows come before all the workers'.
TEST(RowWorkersTest, TheCallersBandsComeBeforeTheWorkers) {
  RowWorkers workers(4, RowWorkers::Sharing::Always);
  const std::thread::id caller = std::this_thread::get_id();
  for (int pass = 0; pass < 200; ++pass) {
    std::mutex mutex;
    int callerEnd = 0;
    int workersFirst = 720;
    workers.ForRows(720, 1280, [&](int first, int end) {
      std::lock_guard lock(mutex);
      if (std::this_thread::get_id() == caller)
        callerEnd = std::max(callerEnd, end);
      else
        workersFirst = std::min(workersFirst, first);
    });
    ASSERT_LE(callerEnd, workersFirst) << "pass " << pass;
  }
}

// Pinned to one processor, the workers start no thread beside the caller's.
TEST(RowWorkersTest, TakeNoMoreThreadsThanTheProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; !CPU_COUNT(&one); ++cpu) {
    if (CPU_ISSET(cpu, &all))
      CPU_SET(cpu, &one);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int pinned = RowWorkers().Threads();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(pinned, 1);
  EXPECT_LE(RowWorkers().Threads(), CPU_COUNT(&all));
}

// Between passes the workers sleep: passes with nothing to do, each followed by a pause like the
// rest of a frame, cost the process hardly any processor time. (Seven workers watching 200 µs
// for the next pass after each one burn 70 ms over these 50.)
TEST(RowWorkersTest, WorkersSleepBetweenPasses) {
  const auto processSeconds = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
  };
  RowWorkers workers(8, RowWorkers::Sharing::Always);
  const auto pass = [&] { workers.ForRows(64, RowWorkers::kPixelsToSplit / 16, [](int, int) {}); };
  pass();  // the workers start
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double start = processSeconds();
  for (int i = 0; i < 50; ++i) {
    pass();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LT(processSeconds() - start, 0.025);
}

// Passes one right after the other, some after the workers fell asleep: none is lost, none is
// run twice, and the caller sees every band's writes when ForRows returns.
TEST(RowWorkersTest, ManyPassesInARowEachSeeTheirOwnWork) {
  RowWorkers workers(4, RowWorkers::Sharing::Always);
  std::vector<int> rows(64);
  for (int pass = 1; pass <= 3000; ++pass) {
    workers.ForRows(64, RowWorkers::kPixelsToSplit / 16, [&](int first, int end) {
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
      draw.SetRowWorkers(std::make_unique<RowWorkers>(threads, RowWorkers::Sharing::Always));
      test::FillPattern(draw);
      PicturePtr p = test::MakePicture(1203, 711, c.flags, fill);
      p->PlaceAt(-13, 17);
      p->compositeMode = c.mode;
      p->alphaCut = c.cut;
      test::DrawGrey(draw, c.grey);
      if (c.level < 256)
        draw.DrawWithBlend(c.level, c.mode, *p);
      else
        draw.DrawPicture(*p);
      results[threads == 1 ? 0 : 1].assign(draw.Bits(), draw.Bits() + 1280 * 720 * 3);
    }
    EXPECT_TRUE(results[0] == results[1]) << c.what;
  }
}

// Every whole-screen step that shares its rows gives the bytes of a single pass: a cross-fade, the
// mosaics, the rules and the distortions, each at steps of both halves of its run.
TEST(RowWorkersTest, SplitTransitionStepsMatchOnePass) {
  constexpr int kW = 800;
  constexpr int kH = 448;
  struct Case {
    int code;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {2, {0, 6}},      {13, {0, 3, 8}}, {14, {0, 3}},    {1001, {128}},   {10001, {126}},
      {16, {100, 300}}, {17, {5, 20}},   {18, {90, 270}}, {19, {90, 270}}, {20, {90}},
      {21, {0, 45}},    {22, {3}},       {23, {3, 10}},   {24, {5, 20}},
  };
  const std::size_t bytes = std::size_t{kW} * kH * 3;
  for (const Case& c : cases) {
    for (const int step : c.steps) {
      std::vector<std::uint8_t> results[2];
      for (const int threads : {1, 8}) {
        CDraw draw;
        ASSERT_TRUE(draw.CreateSurface(kW, kH, 0, 10));
        draw.SetRowWorkers(std::make_unique<RowWorkers>(threads, RowWorkers::Sharing::Always));
        const test::Snapshots snap = test::GiveSnapshots(draw, 0, 0, kW, kH);
        for (std::size_t i = 0; i < bytes; ++i) {
          snap.before->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
          snap.after->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5);
        }
        draw.PutPictureBack(*snap.before);
        test::FillPattern(draw);
        draw.SetBackgroundColour(0x00306090);
        draw.ClipToNewScreen();
        draw.MarkScreenTransition(c.code);
        const auto timing = CDraw::TransitionSteps(c.code, 1, kW, kH);
        draw.ArmTransition(c.code, timing ? *timing : TransitionTiming{290, 10}, 0);
        PicturePtr rule = test::SnapshotPicture(0, 0, kW, kH);
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x)
            rule->colourPlane.data()[y * kW + x] = static_cast<std::uint8_t>((x * 3 + y * 5) % 256);
        }
        draw.SetRulePicture(rule);
        draw.SeekTransitionStep(step);
        const TransitionState& steps = draw.Transition();
        draw.StepTransition(steps.tickLast + static_cast<std::uint32_t>(steps.stepInterval));
        results[threads == 1 ? 0 : 1].assign(draw.Bits(), draw.Bits() + bytes);
      }
      EXPECT_TRUE(results[0] == results[1]) << "code " << c.code << ", step " << step;
    }
  }
}

// A batch runs its passes band by band: every buffer row sees the passes that cover it once
// each, in the order they were made, and nothing runs before RunBatch.
TEST(RowWorkersTest, ABatchRunsEachRowsPassesInOrder) {
  RowWorkers workers(8, RowWorkers::Sharing::Always);
  std::vector<std::vector<int>> seen(300);
  std::mutex guard;  // rows of different bands are filled at once
  const struct {
    int firstRow, rows;
  } passes[] = {{0, 300}, {10, 50}, {250, 50}, {100, 1}, {0, 300}, {299, 1}};
  workers.BeginBatch();
  for (int k = 0; k < 6; ++k) {
    workers.ForBufferRows(passes[k].firstRow, passes[k].rows, 1 << 12, [&, k](int first, int end) {
      const std::lock_guard lock(guard);
      for (int row = first; row < end; ++row)
        seen[static_cast<std::size_t>(passes[k].firstRow + row)].push_back(k);
    });
  }
  for (const auto& row : seen)
    ASSERT_TRUE(row.empty());
  workers.RunBatch();
  for (int row = 0; row < 300; ++row) {
    std::vector<int> expected;
    for (int k = 0; k < 6; ++k) {
      if (row >= passes[k].firstRow && row < passes[k].firstRow + passes[k].rows)
        expected.push_back(k);
    }
    ASSERT_EQ(seen[static_cast<std::size_t>(row)], expected) << "row " << row;
  }
}

// A redraw of overlapping layers of every kind, whole and of a rectangle, batched and split,
// gives the bytes of a single pass.
TEST(RowWorkersTest, SplitRedrawsMatchOnePass) {
  const auto fill = [](int column, int row) {
    const auto v = [&](int k) { return static_cast<std::uint8_t>(column * k + row * (k + 3)); };
    return test::Pixel{{v(3), v(5), v(7)},
                       {v(11), v(11), v(13)},
                       static_cast<std::uint8_t>((column / 7 + row) % 4 != 0),
                       static_cast<std::uint8_t>(column % 3 != 0)};
  };
  std::vector<std::uint8_t> results[2][2];
  for (const int threads : {1, 8}) {
    CDraw draw;
    test::MakeSurface(draw, 1280, 720, 10, 0x00102030);
    draw.SetRowWorkers(std::make_unique<RowWorkers>(threads, RowWorkers::Sharing::Always));
    std::vector<PicturePtr> keep;
    const std::uint8_t flags[] = {0, 3, 7, 7, 3, 7};
    for (int i = 0; i < 6; ++i) {
      keep.push_back(test::MakePicture(1100 - 40 * i, 650 - 30 * i, flags[i], fill));
      keep.back()->number = 10 + i;
      keep.back()->compositeMode = i == 4 ? 2 : 0;
      draw.AddSprite(keep.back(), 10 + i, -30 + 60 * i, -20 + 45 * i, 1 + i, -1, 1, -1, -1);
    }
    const int k = threads == 1 ? 0 : 1;
    draw.RedrawAll();
    results[k][0].assign(draw.Bits(), draw.Bits() + 1280 * 720 * 3);
    test::FillPattern(draw);
    draw.RedrawRect({101, 37, 1203, 690});
    results[k][1].assign(draw.Bits(), draw.Bits() + 1280 * 720 * 3);
  }
  EXPECT_TRUE(results[0][0] == results[1][0]) << "whole screen";
  EXPECT_TRUE(results[0][1] == results[1][1]) << "rectangle";
}

}  // namespace
}  // namespace quill
