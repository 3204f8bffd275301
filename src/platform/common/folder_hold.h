// The lock that marks a save folder as a running game's: every running game holds the folder's
// lock file shared, and a game that starts while no other holds it first holds it alone, the one
// moment when nothing else writes there.
#pragma once

#include <functional>
#include <string>

#include "platform/folders.h"

namespace quill::platform {

// Takes the hold of folder; whileAlone runs first when no other game holds it, with every other
// game kept out until it returns.
HeldFolder HoldFolderLock(const std::string& folder, const std::function<void()>& whileAlone);

}  // namespace quill::platform
