// Folders on a POSIX system: the game's folder and the install prefix as found from the
// executable's location (or given ones), and $XDG_DATA_HOME or ~/.local/share.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "platform/common/atomic_file_writer.h"
#include "platform/common/folder_hold.h"
#include "platform/folders.h"

namespace quill::platform {

class PosixFolders final : public Folders {
 public:
  // Empty arguments take the real values; an empty exeFolder also finds the install prefix (an
  // installPrefix given with it wins).
  PosixFolders(std::string exeFolder, std::string installPrefix, std::string userDataFolder);

  std::string ExeFolder() const override { return exeFolder_; }
  std::string InstallPrefix() const override { return installPrefix_; }
  std::string UserDataFolder() const override { return userDataFolder_; }
  WriteResult MakeDirectoryPath(const std::string& path) override;
  bool IsWritableFolder(const std::string& path) const override;
  WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    return writer_.Write(path, bytes);
  }
  HeldFolder HoldFolder(const std::string& folder,
                        const std::function<bool(std::string_view name)>& ours) override;
  std::unique_ptr<FolderHold> HoldWrites(const std::string& folder) override;
  bool MoveFileAside(const std::string& from, const std::string& to) override;
  std::time_t ModifiedTime(const std::string& path) const override;

  // What ends a wait for a lock early (a termination signal that has arrived), asked only on the
  // thread that calls this: the game then goes on at once to the end the signal asks for.
  void StopWaitsWhen(std::function<bool()> stop) {
    stop_ = std::move(stop);
    stopThread_ = std::this_thread::get_id();
  }

  // Test seam: makes the next replacements fail at a step.
  AtomicFileWriter& Writer() { return writer_; }

 private:
  std::string exeFolder_;
  std::string installPrefix_;
  std::string userDataFolder_;
  AtomicFileWriter writer_;
  std::function<bool()> stop_;
  std::thread::id stopThread_;

  LockWait Wait() const;
};

}  // namespace quill::platform
