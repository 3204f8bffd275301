// The one way the engine writes a file: the bytes go to a uniquely named temporary file in the
// same folder, which is flushed to disk (the file, then the folder) and renamed over the old
// file. A crash or a full disk during a save never loses the file that was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace quill::platform {

class AtomicFileWriter {
 public:
  // The steps of one write, in order; a test may make any of them fail.
  enum class Step { None, Open, Write, Flush, Rename };

  // Ok when path holds exactly bytes afterwards. Otherwise the old file (if any) is as it was,
  // no temporary file is left behind, and the reason is the system's.
  WriteResult Write(const std::string& path, std::span<const std::uint8_t> bytes);

  // Removes the temporary files ("<target>.XXXXXX") that writes cut short left in folder, for
  // targets whose name ours accepts. Every one goes, however new: called only while no other
  // process writes there (under the folder's hold, folder_hold.h).
  static void RemoveLeftovers(const std::string& folder,
                              const std::function<bool(std::string_view name)>& ours);

  // Test seam: the next writes fail at step; a failing Write step stops after bytesBeforeFailure
  // bytes reached the temporary file.
  void FailAt(Step step, std::size_t bytesBeforeFailure = 0) {
    failStep_ = step;
    failAfter_ = bytesBeforeFailure;
  }

 private:
  Step failStep_ = Step::None;
  std::size_t failAfter_ = 0;
};

}  // namespace quill::platform
