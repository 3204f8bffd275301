// The folder the saves go to, as the start-up chose it, and why it could not be made (the
// system's words; empty when it is there). Both are filled in after the save parts are made.
#pragma once

#include <string>

namespace quill {

struct SaveFolderState {
  const std::string& path;
  const std::string& unmade;
};

}  // namespace quill
