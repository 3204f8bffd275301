// Marks a loop over rows of bytes that the compiler vectorises: on x86-64 it is built a second
// time for AVX2, and the processor the program starts on picks the one it runs. AVX2 alone, not
// fused multiply-add: a product and a sum in such a loop stay rounded one at a time, as written.
#pragma once

// The loader runs the resolver that picks a clone before ThreadSanitizer's runtime is up, and
// the instrumented resolver crashes there: thread-checked builds keep the one baseline version.
#if defined(__SANITIZE_THREAD__)
#define QUILL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUILL_THREAD_SANITIZER 1
#endif
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(QUILL_THREAD_SANITIZER)
#define QUILL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QUILL_VECTOR_CLONES
#endif
