/*
 * Works out the game's folders once, in the constructor, and carries out the file operations that
 * depend on them. Paths are stored without trailing slashes, so callers can append "/name".
 * Failures come back as results or return values, with the error_code overloads used in place of
 * exceptions from the filesystem calls. Both lock functions get their waiting rule from Wait,
 * which reads what StopWaitsWhen stored.
 */
#include "platform/common/posix_folders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/game_location.h"
#include "quill/build_settings.h"

namespace quill::platform {
namespace {

std::string RealExeFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return ".";
  return exe.parent_path().string();
}

std::string RealUserDataFolder() {
  // A variable that is set but empty counts as unset, and the next choice is tried.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share";
  }
  return ".";
}

std::string WithoutTrailingSlash(std::string s) {
  // The size check keeps the root folder "/" from becoming an empty path.
  while (s.size() > 1 && s.back() == '/')
    s.pop_back();
  return s;
}

}  // namespace

PosixFolders::PosixFolders(std::string exeFolder, std::string installPrefix,
                           std::string userDataFolder)
    : userDataFolder_(WithoutTrailingSlash(userDataFolder.empty() ? RealUserDataFolder()
                                                                  : std::move(userDataFolder))) {
  // A given exeFolder skips the search, so an empty installPrefix beside it stays empty.
  if (exeFolder.empty()) {
    GameLocation found =
        LocateGame(RealExeFolder(), build::kGameFolderFromExe, build::kInstallPrefixFromExe);
    exeFolder = std::move(found.gameFolder);
    if (installPrefix.empty())
      installPrefix = std::move(found.installPrefix);
  }
  exeFolder_ = WithoutTrailingSlash(std::move(exeFolder));
  installPrefix_ = WithoutTrailingSlash(std::move(installPrefix));
}

WriteResult PosixFolders::MakeDirectoryPath(const std::string& path) {
  if (path.empty())
    return {false, std::strerror(ENOENT)};
  std::error_code made;
  std::filesystem::create_directories(path, made);
  std::error_code there;
  // Success is judged by what is there afterwards, so a folder that already existed counts as
  // made.
  if (std::filesystem::is_directory(path, there))
    return {true, {}};
  // A level in the way that is not a folder makes no error of its own.
  return {false, made ? made.message() : std::strerror(ENOTDIR)};
}

bool PosixFolders::IsWritableFolder(const std::string& path) const {
  // A file is made and removed: the mode bits alone do not tell (a read-only mount, an access
  // list, a user who may write anywhere).
  std::string probe = path + "/.quill-probe-XXXXXX";
  // mkstemp writes the chosen name over the X's in place, so probe then holds the name to unlink.
  const int fd = ::mkstemp(probe.data());
  if (fd < 0)
    return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

HeldFolder PosixFolders::HoldFolder(const std::string& folder,
                                    const std::function<bool(std::string_view name)>& ours) {
  return HoldFolderLock(
      folder, [&] { AtomicFileWriter::RemoveLeftovers(folder, ours); }, Wait());
}

std::unique_ptr<FolderHold> PosixFolders::HoldWrites(const std::string& folder) {
  return HoldFolderWriteLock(folder, Wait());
}

LockWait PosixFolders::Wait() const {
  LockWait wait;
  // Other threads get a wait without the stop condition, so the callback never runs on a thread it
  // was not registered from.
  if (stop_ && std::this_thread::get_id() == stopThread_)
    wait.stop = stop_;
  return wait;
}

bool PosixFolders::MoveFileAside(const std::string& from, const std::string& to) {
  std::error_code error;
  // rename would silently replace an existing file, so a taken name is refused first.
  // symlink_status does not follow links, which makes a dangling link count as taken too.
  if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
    return false;
  std::filesystem::rename(from, to, error);
  return !error;
}

std::time_t PosixFolders::ModifiedTime(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return -1;
  return st.st_mtime;
}

}  // namespace quill::platform
