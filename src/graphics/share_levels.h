// How many threads a kind of pass is shared among, learnt from what its passes cost. Sharing pays
// only while it shortens the pass without burning much more processor time than the caller alone
// would: a pass bound by the memory's speed gains little from many threads that each wait on it,
// and on a busy machine a thread holding a band may wait a whole time slice to run. So each
// level (1, 2, 3, 4, 8 ... threads) keeps the wall time and processor time of its passes per
// pixel, and the level chosen is the fastest whose processor time stays within kCpuAllowance of
// the caller alone.
//
// The work of one kind of pass changes from pass to pass (a rule transition mixes more of the
// screen as it goes on, a ripple fades), so the levels are not compared by what they cost when
// each was last tried, but by what a try cost against the chosen level's passes right before and
// after it: each level keeps its cost as a ratio to the chosen level's. A try is two passes of its
// level, weighed on the second, and the chosen level's first pass after it is not weighed either:
// the first pass on other threads pays for the rows' bytes moving between the processors'
// caches, which a level that is kept pays once. The level above the chosen
// one is tried as soon as the chosen one is known; after that the level above and the caller
// alone are tried in turn after kProbeEvery passes, twice as many after each try that changed
// nothing (up to kLongestProbeEvery): on a busy machine a try costs more than the pass itself. A
// pass of the chosen level far slower than those before it (the machine became busy) has the
// caller alone tried at once.
//
// While the caller alone is chosen, its passes are timed only around a try: reading the thread's
// processor clock is a system call, and on a pass nobody shares, the time is not worth knowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill {

class ShareLevels {
 public:
  static constexpr double kCpuAllowance = 1.2;
  // A level above the caller alone must be this much faster to be taken.
  static constexpr double kWorthwhile = 0.8;
  static constexpr int kProbeEvery = 8;
  static constexpr int kLongestProbeEvery = 256;
  // A pass of the chosen level this much slower than its recent ones has the caller alone tried.
  static constexpr double kSlowerAtOnce = 2.0;

  // threads: the most that may share a pass, the caller among them.
  explicit ShareLevels(int threads);

  // How many threads share the next pass, when at most `freeThreads` threads could run it now: a
  // level above that is not tried (the pass would run on fewer threads than the level's).
  int Next(int freeThreads = 1 << 30);
  // Whether what the pass Next() was asked for costs is wanted; an untimed pass needs no Record.
  bool Timed() const { return timed_; }
  // What the pass Next() was asked for cost over its pixels, when it ran on the threads it was
  // given. A pass cut down to fewer threads is not recorded.
  void Record(int threads, std::int64_t pixels, double wallNs, double cpuNs);

 private:
  struct Cost {
    double wall = 0;  // per pixel, ns, or a ratio to the chosen level's
    double cpu = 0;
  };
  struct Level {
    int threads;
    Cost ratio;  // to the chosen level
    bool known = false;
  };
  struct Try {
    std::size_t level;
    Cost cost;
    Cost before;  // the chosen level's newest pass when the try ran
  };
  // A try is weighed against the chosen level's pass before it and the one after it.
  void Weigh(const Try& t, const Cost& after);
  // Takes the fastest level within the allowance; the ratios then refer to it.
  void Choose();
  void TryAgainSoon(bool up);

  std::vector<Level> levels_;
  std::size_t chosen_ = 0;
  // The chosen level's recent passes, per pixel.
  Cost recent_;
  // Its newest timed pass: a try is weighed against it and the pass as far after the try, so that
  // work that grows or shrinks from pass to pass does not count for or against the try.
  Cost last_;
  bool recentKnown_ = false;
  // Passes of the chosen level went untimed since the recent figures were taken.
  bool recentStale_ = false;
  bool timed_ = true;
  std::size_t asked_ = 0;
  bool asking_ = false;  // Next() asked for a try
  bool pending_ = false;
  Try try_{};
  // A try runs two passes of its level and is weighed on the second, against the chosen level's
  // passes before it and the second after it: the first pass after a change of threads is slowed
  // by the rows' bytes moving between the processors' caches, which a level kept does not pay.
  enum class Warming { kNone, kTry, kBack };
  Warming warming_ = Warming::kNone;
  std::size_t tried_ = 0;
  int probeEvery_ = kProbeEvery;
  int untilProbe_ = kProbeEvery;
  bool probeUp_ = true;
};

}  // namespace quill
