// Where saves go: beside the executable, unless it lies under the install prefix (which players
// cannot write); then under the user data folder's quill/ with the game's path below the
// prefix (its share/ level left out).
#pragma once

#include <string>

namespace quill {

std::string SaveFolderFor(const std::string& exeFolder, const std::string& installPrefix,
                          const std::string& userDataFolder);

}  // namespace quill
