// SDL's allocator, wrapped so that no single block it hands out exceeds a limit.
#pragma once

namespace quill::platform {

// Decoders behind SDL size their surfaces from headers that damaged files can fill with any
// number; past the limit they get a failed allocation, which they report as a failed load,
// instead of gigabytes. Safe to call more than once: SDL's allocator is wrapped the first time.
void LimitSdlAllocations();

}  // namespace quill::platform
