// How many processors the process may keep busy at once, and what a thread has used of them.
#pragma once

#include <cstdint>

namespace quill::platform {

// The processors of the calling thread's affinity mask, cut down to the CPU quota of the
// process's control groups (rounded up): at least 1. A thread pool sized by it never has more
// threads running than the system lets the process run.
int ProcessorsThisProcessMayUse();

// How many of the machine's processors have nothing to run but the calling thread: the online
// processors less the threads ready to run besides the caller, at least 0. A machine that does
// not tell counts as idle.
int IdleProcessors();

// The processor time the calling thread has used so far, in nanoseconds.
std::int64_t ThreadProcessorTimeNs();

}  // namespace quill::platform
