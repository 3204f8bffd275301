#include "platform/sdl/termination_signals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>

namespace quill::platform {
namespace {

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  const sigset_t set = EndingSignals();
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
    return;
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) {
    // Without the descriptor the signals would be lost: let them end the process as before.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::fprintf(stderr, "quill: termination signals end the game without saving settings\n");
  }
}

TerminationSignals::~TerminationSignals() {
  if (fd_ >= 0)
    close(fd_);
}

bool TerminationSignals::Take() {
  const bool any = pending_ || Read();
  pending_ = false;
  return any;
}

bool TerminationSignals::Arrived() {
  pending_ = pending_ || Read();
  return pending_;
}

bool TerminationSignals::Read() {
  if (fd_ < 0)
    return false;
  bool any = false;
  signalfd_siginfo info;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
    any = true;
  if (any) {
    // The game is ending now. Should that hang (a save folder on a stalled network share), a
    // second SIGTERM or SIGINT must still end the process: they take their default action again
    // on this thread, where the signal then lands since every other thread blocks it.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
  return any;
}

}  // namespace quill::platform
