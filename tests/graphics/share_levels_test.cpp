#include "graphics/share_levels.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace quill {
namespace {

struct Cost {
  double wall, cpu;  // per pixel, for a pass alone = 1
};

// Runs `passes` passes whose cost at each thread count is cost(threads), times *work; *work is
// multiplied by `drift` after each pass. Returns how many passes ran at each count.
// Passes whose cost was wanted are counted in *timed.
std::map<int, int> RunPasses(ShareLevels& levels, int passes, const std::function<Cost(int)>& cost,
                             double* work = nullptr, double drift = 1, int* timed = nullptr) {
  std::map<int, int> counts;
  for (int i = 0; i < passes; ++i) {
    const int threads = levels.Next();
    ++counts[threads];
    if (timed != nullptr && levels.Timed())
      ++*timed;
    const Cost c = cost(threads);
    const double scale = work != nullptr ? *work : 1;
    levels.Record(threads, 1000, c.wall * 1000 * scale, c.cpu * 1000 * scale);
    if (work != nullptr)
      *work *= drift;
  }
  return counts;
}

// Each case runs with the same work in every pass, and with work that grows or shrinks by 4% from
// one pass to the next (a rule transition mixes more of the screen as it goes on, a ripple
// fades): a level tried now is weighed against the passes beside it, not against what the caller
// alone cost many passes ago. Weighed against old figures, shrinking work makes the levels tried
// later look cheap, growing work dear.
TEST(ShareLevelsTest, TheFastestLevelWithinTheProcessorAllowanceIsTaken) {
  struct Case {
    const char* what;
    std::function<Cost(int)> cost;
    int expected;
  };
  const Case cases[] = {
      // Work that shares out well: every thread takes its part, little is lost.
      {"even work",
       [](int n) {
         return Cost{1.0 / n, 1.0 + 0.01 * n};
       },
       8},
      // Bound by the memory: two threads nearly double the speed, more only burn time waiting.
      {"memory bound",
       [](int n) {
         return n == 1 ? Cost{1, 1} : n == 2 ? Cost{0.55, 1.1} : Cost{0.45, 1.8};
       },
       2},
      // A busy machine: the workers wait for a time slice, a shared pass is slower.
      {"busy machine",
       [](int n) {
         return n == 1 ? Cost{1, 1} : Cost{3.0, 1.2};
       },
       1},
      // A third faster for a sixth more processor time: worth it.
      {"a third faster",
       [](int n) {
         return n == 1 ? Cost{1, 1} : n == 2 ? Cost{0.65, 1.16} : Cost{0.5, 1.5};
       },
       2},
      // Faster, but at 1.4 times the processor time.
      {"costly",
       [](int n) {
         return n == 1 ? Cost{1, 1} : Cost{0.5, 1.4};
       },
       1},
      // Hardly faster: not worth the threads.
      {"hardly faster",
       [](int n) {
         return n == 1 ? Cost{1, 1} : Cost{0.95, 1.05};
       },
       1},
  };
  for (const Case& c : cases) {
    for (const double drift : {1.0, 0.96, 1.04}) {
      ShareLevels levels(8);
      double work = 1;
      RunPasses(levels, 40, c.cost, &work, drift);
      std::map<int, int> counts = RunPasses(levels, 80, c.cost, &work, drift);
      // Other levels are only tried now and then.
      EXPECT_GE(counts[c.expected], 80 - 80 / ShareLevels::kProbeEvery)
          << c.what << ", drift " << drift;
    }
  }
}

// A machine that becomes busy takes the passes back to the caller within a few passes, and they
// go out again once it is quiet.
TEST(ShareLevelsTest, FollowsTheMachinesLoad) {
  ShareLevels levels(4);
  bool busy = false;
  const auto cost = [&](int n) {
    return n == 1 ? Cost{1, 1} : Cost{busy ? 4.0 / n : 1.0 / n, 1.1};
  };
  RunPasses(levels, 30, cost);
  EXPECT_GE(RunPasses(levels, 32, cost)[4], 32 - 32 / ShareLevels::kProbeEvery);
  busy = true;
  RunPasses(levels, 6, cost);
  EXPECT_GE(RunPasses(levels, 32, cost)[1], 32 - 32 / ShareLevels::kProbeEvery);
  busy = false;
  RunPasses(levels, 64, cost);
  EXPECT_GE(RunPasses(levels, 32, cost)[4], 32 - 32 / ShareLevels::kProbeEvery);
}

// Passes the caller keeps are timed only around the tries, and a try still sees sharing pay once
// it does: the pass before it is timed afresh, so what the caller alone cost long before does not
// count.
TEST(ShareLevelsTest, TheCallerAloneIsTimedOnlyAroundTries) {
  ShareLevels levels(4);
  bool pays = false;
  double work = 1;
  const auto cost = [&](int n) {
    return n == 1 ? Cost{1, 1} : pays ? Cost{0.5, 1.05} : Cost{1.1, 1.2};
  };
  RunPasses(levels, 40, cost, &work);
  int timed = 0;
  // The tries back off to one in kLongestProbeEvery; each is timed with the pass before and after.
  EXPECT_GE(RunPasses(levels, 400, cost, &work, 1, &timed)[1], 400 - 6);
  EXPECT_LE(timed, 3 * 6);
  // The work shrinks by a tenth over the untimed passes: weighed against the old figures, the
  // caller alone would look slower than it is.
  pays = true;
  work = 0.9;
  RunPasses(levels, 2 * ShareLevels::kLongestProbeEvery, cost, &work);
  EXPECT_GE(RunPasses(levels, 32, cost, &work)[2], 32 - 32 / ShareLevels::kProbeEvery);
}

// The first pass after the threads change is slower: the rows' bytes move to the caches of the
// threads that now run them. A level whose later passes pay is taken all the same, and one
// whose later passes do not pay is not.
TEST(ShareLevelsTest, ALevelIsWeighedOnItsPassesAfterTheFirst) {
  for (const bool pays : {true, false}) {
    ShareLevels levels(2);
    int last = 1;
    std::map<int, int> counts;
    for (int i = 0; i < 200; ++i) {
      const int n = levels.Next();
      Cost c = n == 1 ? Cost{1, 1} : pays ? Cost{0.6, 1.1} : Cost{0.6, 1.3};
      if (n != last)
        c = {c.wall * 1.3, c.cpu * 1.3};
      last = n;
      levels.Record(n, 1000, c.wall * 1000, c.cpu * 1000);
      if (i >= 100)
        ++counts[n];
    }
    EXPECT_GE(counts[pays ? 2 : 1], 100 - 2 * 100 / ShareLevels::kProbeEvery)
        << (pays ? "pays" : "does not pay");
  }
}

TEST(ShareLevelsTest, OneThreadIsAlwaysAlone) {
  ShareLevels levels(1);
  EXPECT_EQ(RunPasses(levels, 20, [](int) { return Cost{1, 1}; })[1], 20);
}

}  // namespace
}  // namespace quill
