/*
 * Gives the processor time the calling thread has used, in nanoseconds; 0 on failure.
 */
#include <time.h>

#include "platform/processors.h"

namespace quill::platform {

std::int64_t ThreadProcessorTimeNs() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
    return 0;
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

}  // namespace quill::platform
