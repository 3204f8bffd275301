#include "support/lock_holder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quill::test {

LockHolder::LockHolder(const std::string& path, bool folder) {
  int ready[2];
  if (::pipe(ready) != 0) {
    ADD_FAILURE() << "no pipe";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only calls that are safe in the child of a process with threads. The holder goes with the
    // test that made it (a death test's child ends without destructors), and keeps none of its
    // descriptors, which would keep whoever waits on them waiting.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != ready[1])
        ::close(fd);
    }
    const int fd = folder ? ::open(path.c_str(), O_RDONLY | O_DIRECTORY)
                          : ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
      ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::alarm(kGivesUpAfterSeconds);
    while (true)
      ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  if (pid_ < 0 || ::read(ready[0], &c, 1) != 1)
    ADD_FAILURE() << "the lock of " << path << " was not taken";
  ::close(ready[0]);
}

void LockHolder::Release() {
  if (pid_ <= 0)
    return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace quill::test
