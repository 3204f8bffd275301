#include "graphics/share_levels.h"

#include <algorithm>

namespace quill {
namespace {

// How much of the chosen level's recent figures the newest pass makes: enough to follow the work
// as it changes from pass to pass, not so much that one odd pass moves them.
constexpr double kNewest = 0.5;

}  // namespace

ShareLevels::ShareLevels(int threads) {
  threads = std::max(threads, 1);
  for (int n = 1; n < threads; n = n < 4 ? n + 1 : n * 2)
    levels_.push_back(Level{n, {}, false});
  levels_.push_back(Level{threads, {}, false});
  // The caller alone is the first level chosen: its ratio to itself is known.
  levels_.front().ratio = {1, 1};
  levels_.front().known = true;
}

int ShareLevels::Next(int freeThreads) {
  asking_ = false;
  asked_ = chosen_;
  timed_ = true;
  if (warming_ == Warming::kTry) {
    // The try's second pass, the one weighed.
    warming_ = Warming::kNone;
    asking_ = true;
    asked_ = tried_;
    return levels_[tried_].threads;
  }
  if (warming_ == Warming::kBack) {
    // The chosen level's first pass after a try takes its rows back: not what it costs.
    warming_ = Warming::kNone;
    timed_ = false;
    return levels_[chosen_].threads;
  }
  if (levels_.size() < 2 || !recentKnown_ || pending_)
    return levels_[chosen_].threads;
  // A level above the threads that could run the pass now is not tried.
  const bool upFits = chosen_ + 1 < levels_.size() && levels_[chosen_ + 1].threads <= freeThreads;
  std::size_t probe = chosen_ + 1;
  if (upFits && !levels_[probe].known) {
    // The level above a chosen one is tried as soon as the chosen one is known.
  } else if (--untilProbe_ > 0) {
    // A shared level is watched pass by pass for a machine that became busy; the caller alone
    // is timed only on the pass before a try, which the try is weighed against.
    const bool aboveUnknown = chosen_ + 1 < levels_.size() && !levels_[chosen_ + 1].known;
    timed_ = chosen_ > 0 || untilProbe_ == 1 || aboveUnknown;
    if (!timed_)
      recentStale_ = true;
    return levels_[chosen_].threads;
  } else {
    // Try the level above the chosen one and the caller alone in turn: the caller alone is the
    // measure of the processor time a level may take.
    if (chosen_ == 0)
      probeUp_ = true;
    else if (!upFits)
      probeUp_ = false;
    probe = probeUp_ ? chosen_ + 1 : 0;
    probeUp_ = !probeUp_;
    untilProbe_ = probeEvery_;
    if (probe == chosen_ + 1 && !upFits)
      return levels_[chosen_].threads;
  }
  // The try's first pass moves the rows' bytes to the caches of the threads that now run them: it
  // is not weighed.
  warming_ = Warming::kTry;
  tried_ = probe;
  timed_ = false;
  asked_ = probe;
  return levels_[probe].threads;
}

void ShareLevels::Record(int threads, std::int64_t pixels, double wallNs, double cpuNs) {
  if (!timed_ || pixels <= 0 || threads != levels_[asked_].threads)
    return;
  const Cost cost{wallNs / static_cast<double>(pixels), cpuNs / static_cast<double>(pixels)};
  if (asking_) {
    // Weighed once the chosen level's next pass is known.
    asking_ = false;
    if (recentKnown_ && cost.wall > 0 && cost.cpu > 0) {
      try_ = {asked_, cost, last_};
      pending_ = true;
      warming_ = Warming::kBack;
    }
    return;
  }
  // Figures from before untimed passes say little of the work now: the newest pass replaces them.
  const bool fresh = recentKnown_ && !recentStale_;
  if (fresh && cost.wall > recent_.wall * kSlowerAtOnce)
    TryAgainSoon(false);
  const double keep = fresh ? 1 - kNewest : 0;
  recent_ = {keep * recent_.wall + (1 - keep) * cost.wall,
             keep * recent_.cpu + (1 - keep) * cost.cpu};
  last_ = cost;
  recentKnown_ = true;
  recentStale_ = false;
  if (pending_) {
    pending_ = false;
    Weigh(try_, cost);
  }
}

void ShareLevels::Weigh(const Try& t, const Cost& after) {
  // The work changes little from one pass to the next: the mean of the passes on either side of
  // the try is what the chosen level would have cost in its place.
  const Cost around{(t.before.wall + after.wall) / 2, (t.before.cpu + after.cpu) / 2};
  if (around.wall <= 0 || around.cpu <= 0)
    return;
  Level& level = levels_[t.level];
  level.ratio = {t.cost.wall / around.wall, t.cost.cpu / around.cpu};
  level.known = true;
  const std::size_t before = chosen_;
  Choose();
  if (chosen_ != before) {
    // The load changed: the next level the same way may pay too (or not any more), so try it
    // at once.
    probeEvery_ = kProbeEvery;
    TryAgainSoon(chosen_ > before);
  } else {
    probeEvery_ = std::min(probeEvery_ * 2, kLongestProbeEvery);
    untilProbe_ = probeEvery_;
  }
}

void ShareLevels::TryAgainSoon(bool up) {
  probeUp_ = up;
  untilProbe_ = 1;
}

void ShareLevels::Choose() {
  const Cost alone = levels_.front().ratio;
  std::size_t best = 0;
  double fastest = alone.wall * kWorthwhile;
  for (std::size_t i = 1; i < levels_.size(); ++i) {
    const Level& l = levels_[i];
    if (l.known && l.ratio.cpu <= alone.cpu * kCpuAllowance && l.ratio.wall < fastest) {
      fastest = l.ratio.wall;
      best = i;
    }
  }
  if (best == chosen_)
    return;
  // The ratios and the recent figures now refer to the new level.
  const Cost to = levels_[best].ratio;
  for (Level& l : levels_) {
    l.ratio.wall /= to.wall;
    l.ratio.cpu /= to.cpu;
  }
  recent_ = {recent_.wall * to.wall, recent_.cpu * to.cpu};
  last_ = {last_.wall * to.wall, last_.cpu * to.cpu};
  chosen_ = best;
}

}  // namespace quill
