// Another process that holds a lock alone: a copy of the game stopped in a debugger, or one in
// the middle of a write. It lets go when released or destroyed, and by itself after a while, so
// that a test of a wait that never ends fails instead of hanging.
#pragma once

#include <sys/types.h>

#include <string>

namespace quill::test {

class LockHolder {
 public:
  // Locks the file at path (made when missing), or the folder at path when folder is true, and
  // returns once the lock is held.
  LockHolder(const std::string& path, bool folder);
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  void Release();

  // How long the holder keeps the lock at most.
  static constexpr unsigned kGivesUpAfterSeconds = 15;

 private:
  pid_t pid_ = -1;
};

}  // namespace quill::test
