// How many processors the process may keep busy at once.
#pragma once

namespace quill::platform {

// The processors of the calling thread's affinity mask, cut down to the CPU quota of the
// process's control groups (rounded up): at least 1. A thread pool sized by it never has more
// threads running than the system lets the process run.
int ProcessorsThisProcessMayUse();

}  // namespace quill::platform
