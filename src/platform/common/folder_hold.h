// The lock that marks a save folder as a running game's: every running game holds the folder's
// lock file shared, and a game that starts while no other holds it first holds it alone, the one
// moment when nothing else writes there. A second lock, on the folder itself, is held alone for
// the length of one write that has to read what the other games wrote first (a merge, a choice
// of a free file).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/folders.h"

namespace quill::platform {

// How long a lock is waited for, and what cuts the wait short (a termination signal); a lock
// that is not had by then is gone without.
struct LockWait {
  std::chrono::milliseconds limit{3000};
  std::function<bool()> stop;
};

// Takes the hold of folder; whileAlone runs first when no other game holds it, with every other
// game kept out until it returns. A hold that another process keeps out past the wait (a game
// stopped in a debugger during its start, a stalled network folder) is as when another game
// runs: shared, and nothing removed.
HeldFolder HoldFolderLock(const std::string& folder, const std::function<void()>& whileAlone,
                          const LockWait& wait);

// Holds folder's write lock; null when it could not be had within the wait.
std::unique_ptr<FolderHold> HoldFolderWriteLock(const std::string& folder, const LockWait& wait);

}  // namespace quill::platform
