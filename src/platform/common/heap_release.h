// How the C library's heap hands memory back to the system.
#pragma once

namespace quill::platform {

// Large blocks (screen-sized pictures, archive work buffers) come from and go back to the system
// each on its own, so a block freed after a transition or a load does not stay resident. glibc
// otherwise raises that size to the largest block freed and keeps such blocks in its heap.
void ReturnLargeBlocksOnFree();

}  // namespace quill::platform
