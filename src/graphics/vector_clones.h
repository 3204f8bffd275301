// Marks a loop over rows of bytes that the compiler vectorises: on x86-64 it is built a second
// time for AVX2, and the processor the program starts on picks the one it runs.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QUILL_VECTOR_CLONES
#endif
