// Every service of the SDL backend, built together for the game's executable. SDL stays behind
// this header.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace quill::platform {

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Starts SDL's video; false (with the reason on stderr) when it cannot.
  bool Open();
  Platform& Services();

 private:
  struct Backend;
  std::unique_ptr<Backend> backend_;
};

}  // namespace quill::platform
