#include "shell/save_folder.h"

#include <string_view>

namespace quill {

std::string SaveFolderFor(const std::string& exeFolder, const std::string& installPrefix,
                          const std::string& userDataFolder, bool exeFolderWritable) {
  const std::string besideTheGame =
      exeFolderWritable
          ? exeFolder
          : userDataFolder + "/quill" + (exeFolder.starts_with('/') ? "" : "/") + exeFolder;
  // A prefix test at a folder boundary: "/opt/game" is not under "/opt/ga".
  if (installPrefix.empty() || exeFolder.compare(0, installPrefix.size(), installPrefix) != 0) {
    return besideTheGame;
  }
  std::string rest = exeFolder.substr(installPrefix.size());
  if (!rest.empty() && rest.front() != '/' && installPrefix.back() != '/')
    return besideTheGame;
  if (!rest.empty() && rest.front() != '/')
    rest.insert(rest.begin(), '/');
  // Games are installed below the prefix's share/; the data folder is itself a share folder,
  // so that level is not repeated, and the program's own folder keeps games apart from others'.
  constexpr std::string_view kShare = "/share";
  if (rest.compare(0, kShare.size(), kShare) == 0 &&
      (rest.size() == kShare.size() || rest[kShare.size()] == '/'))
    rest.erase(0, kShare.size());
  return userDataFolder + "/quill" + rest;
}

}  // namespace quill
