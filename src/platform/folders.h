// Folders the engine reads from and writes to.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quill::platform {

// The outcome of a file write: success, or the system's own words for why it failed.
struct WriteResult {
  bool ok = false;
  std::string reason;
  explicit operator bool() const { return ok; }
};

class Folders {
 public:
  virtual ~Folders() = default;
  // Folder of the game's archives, without a trailing separator: the executable's own, or the
  // installed game's data folder when the executable is installed apart from it.
  virtual std::string ExeFolder() const = 0;
  // The prefix the game is installed under (stands for Program Files); empty when it is not
  // installed.
  virtual std::string InstallPrefix() const = 0;
  // The per-user data folder (stands for the application-data folder).
  virtual std::string UserDataFolder() const = 0;
  // Creates every missing level of path; true when the folder exists afterwards.
  virtual bool MakeDirectoryPath(const std::string& path) = 0;
  // True when files can be created in the folder at path.
  virtual bool IsWritableFolder(const std::string& path) const = 0;
  // The whole file at path becomes bytes, or stays as it was: a crash or a full disk during a
  // save never loses the file that was there. Ok when path holds exactly bytes afterwards.
  virtual WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  // Removes the temporary files that replacements cut short (a kill or a power cut) left in
  // folder, for the targets whose file name ours accepts. A replacement running in another
  // process at the same time is not touched.
  virtual void RemoveLeftovers(const std::string& folder,
                               const std::function<bool(std::string_view name)>& ours) = 0;
  // Renames the file from to the name to, in the same folder; false (nothing done) when to
  // exists already or the rename fails.
  virtual bool MoveFileAside(const std::string& from, const std::string& to) = 0;
  // When the file at path was last written; -1 when there is none.
  virtual std::time_t ModifiedTime(const std::string& path) const = 0;
};

}  // namespace quill::platform
