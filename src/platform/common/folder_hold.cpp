#include "platform/common/folder_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace quill::platform {
namespace {

class LockFileHold final : public FolderHold {
 public:
  explicit LockFileHold(int fd) : fd_(fd) {}
  ~LockFileHold() override { ::close(fd_); }
  LockFileHold(const LockFileHold&) = delete;
  LockFileHold& operator=(const LockFileHold&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

int Lock(int fd, int operation) {
  int result = 0;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

HeldFolder HoldFolderLock(const std::string& folder, const std::function<void()>& whileAlone) {
  HeldFolder out;
  // The lock file stays when the game ends: removing it could let two games lock two files.
  const std::string path = folder + "/" + Folders::kLockName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    out.reason = std::strerror(errno);
    return out;
  }
  auto hold = std::make_unique<LockFileHold>(fd);
  if (Lock(fd, LOCK_EX | LOCK_NB) == 0) {
    whileAlone();
  } else if (errno == EWOULDBLOCK) {
    out.shared = true;
  } else {
    out.reason = std::strerror(errno);
    return out;
  }
  // From here on the hold is shared, so that a second game may start; it waits for a game that
  // holds the folder alone for its own start.
  if (Lock(fd, LOCK_SH) != 0) {
    out.reason = std::strerror(errno);
    out.shared = false;
    return out;
  }
  out.hold = std::move(hold);
  return out;
}

}  // namespace quill::platform
