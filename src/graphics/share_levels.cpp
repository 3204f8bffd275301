#include "graphics/share_levels.h"

#include <algorithm>

namespace quill {
namespace {

// How much of a level's figures the newest pass makes: enough to follow a change of load within
// a few passes, not so much that one odd pass moves the choice.
constexpr double kNewest = 0.5;

}  // namespace

ShareLevels::ShareLevels(int threads) {
  for (int n = 1; n < threads; n *= 2)
    levels_.push_back({n});
  levels_.push_back({std::max(threads, 1)});
}

int ShareLevels::Next() {
  probing_ = false;
  if (levels_.size() < 2)
    return levels_[chosen_].threads;
  // The level above a chosen one is tried as soon as the chosen one is known.
  if (levels_[chosen_].known && chosen_ + 1 < levels_.size() && !levels_[chosen_ + 1].known)
    return levels_[chosen_ + 1].threads;
  if (--untilProbe_ > 0)
    return levels_[chosen_].threads;
  probing_ = true;
  // Try the level above the chosen one and the one below it in turn.
  if (chosen_ == 0)
    probeUp_ = true;
  else if (chosen_ + 1 == levels_.size())
    probeUp_ = false;
  const std::size_t probe = probeUp_ ? chosen_ + 1 : chosen_ - 1;
  probeUp_ = !probeUp_;
  return levels_[probe].threads;
}

void ShareLevels::Record(int threads, std::int64_t pixels, double wallNs, double cpuNs) {
  if (pixels <= 0)
    return;
  const auto level = std::find_if(levels_.begin(), levels_.end(),
                                  [&](const Level& l) { return l.threads == threads; });
  if (level == levels_.end())
    return;
  const double wall = wallNs / static_cast<double>(pixels);
  const double cpu = cpuNs / static_cast<double>(pixels);
  // A level tried now and then takes the try's figures whole: what it had is from long ago.
  const double keep = level->known && !probing_ ? 1 - kNewest : 0;
  level->wall = keep * level->wall + (1 - keep) * wall;
  level->cpu = keep * level->cpu + (1 - keep) * cpu;
  level->known = true;
  const std::size_t before = chosen_;
  Choose();
  if (chosen_ != before) {
    // The load changed: the next level the same way may pay too (or not any more), so try it
    // at once.
    probeEvery_ = kProbeEvery;
    probeUp_ = chosen_ > before;
    untilProbe_ = 1;
  } else if (probing_) {
    probeEvery_ = std::min(probeEvery_ * 2, kLongestProbeEvery);
    untilProbe_ = probeEvery_;
  }
  probing_ = false;
}

void ShareLevels::Choose() {
  const Level& alone = levels_.front();
  chosen_ = 0;
  double best = alone.wall * kWorthwhile;
  for (std::size_t i = 1; i < levels_.size(); ++i) {
    const Level& l = levels_[i];
    if (l.known && l.cpu <= alone.cpu * kCpuAllowance && l.wall < best) {
      best = l.wall;
      chosen_ = i;
    }
  }
}

}  // namespace quill
