// The time a media graph plays by: microseconds since an arbitrary start. The real backend reads
// a steady clock; the headless backend its virtual time, so positions in tests are exact.
#pragma once

#include <cstdint>

namespace quill::platform {

class MediaClock {
 public:
  virtual ~MediaClock() = default;
  virtual std::int64_t NowMicroseconds() = 0;
};

}  // namespace quill::platform
