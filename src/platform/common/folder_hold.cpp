#include "platform/common/folder_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace quill::platform {
namespace {

class LockFileHold final : public FolderHold {
 public:
  explicit LockFileHold(int fd) : fd_(fd) {}
  ~LockFileHold() override { ::close(fd_); }
  LockFileHold(const LockFileHold&) = delete;
  LockFileHold& operator=(const LockFileHold&) = delete;

 private:
  int fd_;
};

// 0 once operation (LOCK_SH or LOCK_EX) holds fd; else the errno, EWOULDBLOCK when the wait ran
// out or was stopped. Never blocks: a lock kept by a process that does not move would keep the
// game waiting with nothing on its window and deaf to the signals that end it.
int LockWithin(int fd, int operation, const LockWait& wait) {
  constexpr auto kRetry = std::chrono::milliseconds(20);
  const auto deadline = std::chrono::steady_clock::now() + wait.limit;
  while (true) {
    if (::flock(fd, operation | LOCK_NB) == 0)
      return 0;
    if (errno != EWOULDBLOCK && errno != EINTR)
      return errno;
    if (std::chrono::steady_clock::now() >= deadline || (wait.stop && wait.stop()))
      return EWOULDBLOCK;
    std::this_thread::sleep_for(kRetry);
  }
}

// The lock file of folder, never a link that leads out of it. A file the player may not write
// (made read-only, or by a run as another user) is locked all the same through a descriptor
// opened for reading.
int OpenLockFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS))
    return fd;
  return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

HeldFolder HoldFolderLock(const std::string& folder, const std::function<void()>& whileAlone,
                          const LockWait& wait) {
  HeldFolder out;
  // The lock file stays when the game ends: removing it could let two games lock two files.
  const std::string path = folder + "/" + Folders::kLockName;
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    out.reason = std::strerror(errno);
    return out;
  }
  auto hold = std::make_unique<LockFileHold>(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    whileAlone();
  } else if (errno == EWOULDBLOCK || errno == EINTR) {
    out.shared = true;
  } else {
    out.reason = std::strerror(errno);
    return out;
  }
  // From here on the hold is shared, so that a second game may start; it waits a little for a
  // game that holds the folder alone for its own start, and past that goes on as a second game
  // without the lock.
  if (const int error = LockWithin(fd, LOCK_SH, wait); error == EWOULDBLOCK) {
    out.shared = true;
  } else if (error != 0) {
    out.reason = std::strerror(error);
    out.shared = false;
    return out;
  }
  out.hold = std::move(hold);
  return out;
}

std::unique_ptr<FolderHold> HoldFolderWriteLock(const std::string& folder, const LockWait& wait) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return nullptr;
  auto hold = std::make_unique<LockFileHold>(fd);
  if (LockWithin(fd, LOCK_EX, wait) != 0)
    return nullptr;
  return hold;
}

}  // namespace quill::platform
