// Folders on a POSIX system: the executable's folder (or a given one), the configured install
// prefix, and $XDG_DATA_HOME or ~/.local/share.
#pragma once

#include <string>

#include "platform/folders.h"

namespace quill::platform {

class PosixFolders final : public Folders {
 public:
  // Empty arguments take the real values.
  PosixFolders(std::string exeFolder, std::string installPrefix, std::string userDataFolder);

  std::string ExeFolder() const override { return exeFolder_; }
  std::string InstallPrefix() const override { return installPrefix_; }
  std::string UserDataFolder() const override { return userDataFolder_; }
  bool MakeDirectoryPath(const std::string& path) override;

 private:
  std::string exeFolder_;
  std::string installPrefix_;
  std::string userDataFolder_;
};

}  // namespace quill::platform
