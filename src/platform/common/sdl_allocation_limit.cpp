#include "platform/common/sdl_allocation_limit.h"

#include <SDL.h>

#include <cstddef>
#include <mutex>

namespace quill::platform {
namespace {

// Twice the largest surface a legitimate picture needs (8192 × 8192 at four bytes a pixel).
constexpr std::size_t kLargestBlock = std::size_t{512} << 20;

// The functions SDL allocated with before the wrap; every block goes on to them, so blocks
// allocated before and after the wrap are freed alike.
struct SdlAllocator {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
};

SdlAllocator& Wrapped() {
  static SdlAllocator allocator;
  return allocator;
}

void* LimitedMalloc(std::size_t size) {
  return size > kLargestBlock ? nullptr : Wrapped().malloc(size);
}

void* LimitedCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count > kLargestBlock / size)
    return nullptr;
  return Wrapped().calloc(count, size);
}

void* LimitedRealloc(void* block, std::size_t size) {
  return size > kLargestBlock ? nullptr : Wrapped().realloc(block, size);
}

}  // namespace

void LimitSdlAllocations() {
  static std::once_flag once;
  std::call_once(once, [] {
    SdlAllocator& a = Wrapped();
    SDL_GetMemoryFunctions(&a.malloc, &a.calloc, &a.realloc, &a.free);
    SDL_SetMemoryFunctions(LimitedMalloc, LimitedCalloc, LimitedRealloc, a.free);
  });
}

}  // namespace quill::platform
