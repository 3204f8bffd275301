// Where the game lies, found from the executable's own folder: the game folder beside it (a game
// played where it was copied, or the build's demo), or else the data of an installed game, at a
// fixed path relative to the executable. Nothing depends on where the install was configured
// to go, so an install moved to another prefix finds its data, and knows its prefix, all the same.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

struct GameLocation {
  std::string gameFolder;     // the folder of the game's archives
  std::string installPrefix;  // empty unless the game was found as an installed one
};

// gameFromExe and prefixFromExe are relative to exeFolder. A folder holds a game when it holds
// the system archive "dSy.dat"; when neither folder does, the executable's folder is the game's
// (and start-up reports what is missing there).
GameLocation LocateGame(const std::string& exeFolder, std::string_view gameFromExe,
                        std::string_view prefixFromExe);

}  // namespace quill::platform
