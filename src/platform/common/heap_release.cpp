#include "platform/common/heap_release.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quill::platform {

void ReturnLargeBlocksOnFree() {
#if defined(__GLIBC__)
  // glibc's own starting threshold, held fixed.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace quill::platform
