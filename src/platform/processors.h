// How many processors the process may keep busy at once, and what a thread has used of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quill::platform {

// The processors of the calling thread's affinity mask, cut down to the CPU quota of the
// process's control groups (rounded up): at least 1. A thread pool sized by it never has more
// threads running than the system lets the process run.
int ProcessorsThisProcessMayUse();

// How many of the machine's processors have nothing to run but the calling thread: the online
// processors less the threads ready to run besides the caller, at least 0. A machine that does
// not tell counts as idle.
int IdleProcessors();

// Processor time in clock ticks, summed over some processors: busy, and all (busy and idle).
struct ProcessorTimes {
  std::int64_t busy = 0;
  std::int64_t all = 0;
};

// How many of the processors the process may run on are free for it, the caller's among them:
// those of its affinity mask less what other programs kept busy since the previous look (its own
// threads' time taken out), at least 1. Load on processors the process may not use does not
// count, so a program pinned to quiet processors on a busy machine still finds them free. The
// first look, and a machine whose /proc/stat cannot be read, go by IdleProcessors().
class ProcessorLoad {
 public:
  int FreeProcessors();

 private:
  std::vector<int> processors_;  // the affinity mask's, read at the first look
  std::optional<ProcessorTimes> last_;
  std::int64_t lastOwnNs_ = 0;
  int free_ = 1;
};

// The processor time the calling thread has used so far, in nanoseconds.
std::int64_t ThreadProcessorTimeNs();

}  // namespace quill::platform
