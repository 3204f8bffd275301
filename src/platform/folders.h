// Folders the engine reads from and writes to.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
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

// The running game's hold on its save folder, kept until it is destroyed.
class FolderHold {
 public:
  virtual ~FolderHold() = default;
};

// What taking a folder's hold found.
struct HeldFolder {
  // Null when the hold could not be taken (the folder cannot be written); reason says why.
  std::unique_ptr<FolderHold> hold;
  std::string reason;
  // Another running game holds the folder too (or kept it past the wait for it): its temporary
  // files were left alone.
  bool shared = false;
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
  // Creates every missing level of path; ok when the folder exists afterwards, else the
  // system's reason for the level that could not be made.
  virtual WriteResult MakeDirectoryPath(const std::string& path) = 0;
  // True when files can be created in the folder at path.
  virtual bool IsWritableFolder(const std::string& path) const = 0;
  // The whole file at path becomes bytes, or stays as it was: a crash or a full disk during a
  // save never loses the file that was there. Ok when path holds exactly bytes afterwards.
  virtual WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  // Holds folder for this run (a lock file in it, kLockName) and, when no other running game
  // holds it, removes every temporary file that replacements cut short (a kill or a power cut)
  // left there, for the targets whose file name ours accepts. While another game holds the
  // folder its temporary files may be saves in progress: they are left, and shared says so.
  static constexpr char kLockName[] = "quill.lock";
  virtual HeldFolder HoldFolder(const std::string& folder,
                                const std::function<bool(std::string_view name)>& ours) = 0;
  // Keeps every other running game's writes of this kind out of folder until it is destroyed,
  // for a write that first reads what they wrote (a merge, a free file chosen). Waits a few
  // seconds at most: null when another kept it that long, and the write goes on without.
  virtual std::unique_ptr<FolderHold> HoldWrites(const std::string& folder) = 0;
  // Renames the file from to the name to, in the same folder; false (nothing done) when to
  // exists already or the rename fails.
  virtual bool MoveFileAside(const std::string& from, const std::string& to) = 0;
  // When the file at path was last written; -1 when there is none.
  virtual std::time_t ModifiedTime(const std::string& path) const = 0;
};

}  // namespace quill::platform
