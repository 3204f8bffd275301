// SIGTERM, SIGINT and SIGHUP as a request to end the session: the signals are blocked for every
// thread of the process (threads started later inherit the mask) and read from a descriptor the
// event pump polls, so the game ends as a close does, keeping its global save.
#pragma once

namespace quill::platform {

class TerminationSignals {
 public:
  // Blocks the signals; must run before any other thread starts.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // True once a termination signal has arrived since the last call. Must be called on the thread
  // that made this object; after the first signal, a SIGTERM or SIGINT ends the process at once.
  bool Take();
  // True once a termination signal has arrived, without taking it: the next Take still sees it.
  // For a wait that must end early (the same thread as Take).
  bool Arrived();

 private:
  bool Read();

  int fd_ = -1;
  bool pending_ = false;
};

}  // namespace quill::platform
