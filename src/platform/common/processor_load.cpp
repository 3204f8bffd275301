/*
 * Estimates how many processors this process can use without crowding other programs.
 * FreeProcessors compares two readings of /proc/stat, subtracts the process's own CPU time from
 * the busy time between them, and lets FreeOf turn the rest into a count. Without two usable
 * readings it falls back on the momentary count from /proc/loadavg. The previous reading, the own
 * time taken with it and the last answer are kept between calls, so each result covers the span
 * since the last accepted reading.
 */
#include "platform/common/processor_load.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/processors.h"

namespace quill::platform {

std::optional<int> RunnableFromLoadavg(std::string_view loadavg) {
  // "0.52 0.58 0.59 3/467 12345": the fourth field's number before the slash.
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = loadavg.find(' ', at);
    if (at == std::string_view::npos)
      return std::nullopt;
    at = loadavg.find_first_not_of(' ', at);
    if (at == std::string_view::npos)
      return std::nullopt;
  }
  int runnable = 0;
  const char* begin = loadavg.data() + at;
  const char* end = loadavg.data() + loadavg.size();
  const auto [stop, error] = std::from_chars(begin, end, runnable);
  // The slash must follow the digits directly; text that ends after the number is refused as cut
  // off.
  if (error != std::errc() || stop == begin || stop == end || *stop != '/' || runnable < 0)
    return std::nullopt;
  return runnable;
}

int IdleProcessors() {
  const int online = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
  std::ifstream in("/proc/loadavg", std::ios::binary);
  if (!in)
    return online;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::optional<int> runnable = RunnableFromLoadavg(text);
  if (!runnable)
    return online;
  // One runnable thread is the caller itself: 8 online and 3 runnable leave 6 idle. A count of 0
  // would give 9, which the clamp brings back to 8.
  return std::clamp(online - (*runnable - 1), 0, online);
}

std::optional<ProcessorTimes> TimesFromStat(std::string_view stat,
                                            const std::vector<int>& processors) {
  ProcessorTimes sum;
  std::size_t found = 0;
  while (!stat.empty()) {
    const std::size_t end = std::min(stat.find('\n'), stat.size());
    std::string_view line = stat.substr(0, end);
    stat.remove_prefix(std::min(end + 1, stat.size()));
    // The digit test skips the "cpu " line, which holds the total of all processors.
    if (line.size() < 4 || line.substr(0, 3) != "cpu" || line[3] < '0' || line[3] > '9')
      continue;
    int cpu = -1;
    const char* p = line.data() + 3;
    const char* stop = line.data() + line.size();
    auto [next, error] = std::from_chars(p, stop, cpu);
    if (error != std::errc() ||
        std::find(processors.begin(), processors.end(), cpu) == processors.end())
      continue;
    std::int64_t times[8] = {};
    int fields = 0;
    for (; fields < 8; ++fields) {
      while (next != stop && *next == ' ')
        ++next;
      const auto [after, bad] = std::from_chars(next, stop, times[fields]);
      if (bad != std::errc() || times[fields] < 0)
        break;
      next = after;
    }
    // Four columns reach as far as idle; later ones that are absent stay 0.
    if (fields < 4)
      return std::nullopt;
    // user nice system idle iowait irq softirq steal
    const std::int64_t idle = times[3] + times[4];
    const std::int64_t busy = times[0] + times[1] + times[2] + times[5] + times[6] + times[7];
    sum.busy += busy;
    sum.all += busy + idle;
    ++found;
  }
  if (found != processors.size())
    return std::nullopt;
  return sum;
}

int FreeOf(int processors, double othersBusySeconds, double seconds) {
  processors = std::max(processors, 1);
  if (seconds <= 0)
    return processors;
  const double busy = std::max(othersBusySeconds, 0.0) / seconds;
  // Halves round away from zero: 8 processors with 5 busy seconds over 2 are 2.5 busy, taken as 3,
  // so 5 are free.
  return std::clamp(processors - static_cast<int>(std::lround(busy)), 1, processors);
}

int ProcessorLoad::FreeProcessors() {
  // The affinity list is read once and kept; a failed read leaves it empty and is tried again at
  // the next call.
  if (processors_.empty()) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
      for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
          processors_.push_back(cpu);
      }
    }
  }
  const int count = std::max(static_cast<int>(processors_.size()), 1);
  // IdleProcessors has already counted the calling thread as running, so its own processor is
  // added back.
  const auto machine = [&] { return std::clamp(1 + IdleProcessors(), 1, count); };
  std::ifstream in("/proc/stat", std::ios::binary);
  const std::string text = in ? std::string(std::istreambuf_iterator<char>(in), {}) : "";
  const std::optional<ProcessorTimes> now =
      processors_.empty() ? std::nullopt : TimesFromStat(text, processors_);
  timespec own{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own);
  const std::int64_t ownNs = std::int64_t{own.tv_sec} * 1'000'000'000 + own.tv_nsec;
  if (!now) {
    // Dropping the old reading makes the next good one a fresh start instead of measuring across
    // the gap.
    last_.reset();
    return free_ = machine();
  }
  if (!last_) {
    last_ = now;
    lastOwnNs_ = ownNs;
    return free_ = machine();
  }
  const double tick = 1.0 / static_cast<double>(std::max(sysconf(_SC_CLK_TCK), 1L));
  // Each processor counts a tick at a time: a look over fewer than a few ticks says nothing.
  const std::int64_t ticks = now->all - last_->all;
  // The old reading stays in place here, so short spans add up until they are long enough: 4
  // processors need 20 ticks in total.
  if (ticks < std::int64_t{count} * 5)
    return free_;
  // Ticks are summed over the processors, hence the division. With 4 processors at 100 ticks a
  // second, 800 ticks are 2 seconds; 500 busy ticks less 1 second of our own leave 4 seconds, so 2
  // are busy and 2 free.
  const double seconds = static_cast<double>(ticks) * tick / count;
  const double othersBusy = static_cast<double>(now->busy - last_->busy) * tick -
                            static_cast<double>(ownNs - lastOwnNs_) / 1e9;
  last_ = now;
  lastOwnNs_ = ownNs;
  return free_ = FreeOf(count, othersBusy, seconds);
}

}  // namespace quill::platform
