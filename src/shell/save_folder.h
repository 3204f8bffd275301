// Where saves go: beside the game's archives, unless the game is installed (it lies under the
// install prefix, which players cannot write); then under the user data folder's quill/ with the
// game's path below the prefix (its share/ level left out). A game folder elsewhere that cannot
// be written (a read-only disk, another user's folder) saves under quill/ followed by its whole
// path, so that games in different folders keep their saves apart.
#pragma once

#include <string>

namespace quill {

std::string SaveFolderFor(const std::string& exeFolder, const std::string& installPrefix,
                          const std::string& userDataFolder, bool exeFolderWritable);

}  // namespace quill
