// How many times slower than the plain build the tests run (a sanitizer's build, set by
// tests/CMakeLists.txt): a check of how long something takes allows this much more.
#pragma once

#include <chrono>

namespace quill::test {

inline constexpr int kSlowdown = QUILL_TEST_SLOWDOWN;

template <typename Duration>
constexpr Duration Scaled(Duration d) {
  return d * kSlowdown;
}

}  // namespace quill::test
