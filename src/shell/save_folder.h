// Where saves go: beside the executable, unless it lies under the install prefix (which players
// cannot write); then under the user data folder with the same relative path.
#pragma once

#include <string>

namespace quill {

std::string SaveFolderFor(const std::string& exeFolder, const std::string& installPrefix,
                          const std::string& userDataFolder);

}  // namespace quill
