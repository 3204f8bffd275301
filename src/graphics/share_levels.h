// How many threads a kind of pass is shared among, learnt from what its passes cost. Sharing pays
// only while it shortens the pass without burning much more processor time than the caller alone
// would: a pass bound by the memory's speed gains little from many threads that each wait on it,
// and on a busy machine a thread holding a band may wait a whole time slice to run. So each
// level (1, 2, 4 ... threads) keeps the recent wall time and processor time of its passes per
// pixel; the level chosen is the fastest whose processor time stays within kCpuAllowance of the
// caller alone. The first pass runs alone; the level above the chosen one is tried as soon as
// the chosen one is known, and a level beside the chosen one is tried again after kProbeEvery
// passes, twice as many after each try that changed nothing (up to kLongestProbeEvery): on a
// busy machine a try costs more than the pass itself.
#pragma once

#include <cstdint>
#include <vector>

namespace quill {

class ShareLevels {
 public:
  static constexpr double kCpuAllowance = 1.25;
  // A level above the caller alone must be this much faster to be taken.
  static constexpr double kWorthwhile = 0.9;
  static constexpr int kProbeEvery = 8;
  static constexpr int kLongestProbeEvery = 256;

  // threads: the most that may share a pass, the caller among them.
  explicit ShareLevels(int threads);

  // How many threads share the next pass.
  int Next();
  // What a pass shared by `threads` threads (a level's own count) cost over its pixels.
  void Record(int threads, std::int64_t pixels, double wallNs, double cpuNs);

 private:
  struct Level {
    int threads;
    double wall = 0;  // per pixel, ns
    double cpu = 0;
    bool known = false;
  };
  void Choose();

  std::vector<Level> levels_;
  std::size_t chosen_ = 0;
  int probeEvery_ = kProbeEvery;
  int untilProbe_ = kProbeEvery;
  bool probing_ = false;
  bool probeUp_ = true;
};

}  // namespace quill
