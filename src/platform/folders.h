// Folders the engine reads from and writes to.
#pragma once

#include <string>

namespace quill::platform {

class Folders {
 public:
  virtual ~Folders() = default;
  // Folder of the executable, without a trailing separator.
  virtual std::string ExeFolder() const = 0;
  // A system location players cannot write (stands for Program Files).
  virtual std::string InstallPrefix() const = 0;
  // The per-user data folder (stands for the application-data folder).
  virtual std::string UserDataFolder() const = 0;
  // Creates every missing level of path; true when the folder exists afterwards.
  virtual bool MakeDirectoryPath(const std::string& path) = 0;
};

}  // namespace quill::platform
