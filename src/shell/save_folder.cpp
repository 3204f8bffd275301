#include "shell/save_folder.h"

namespace quill {

std::string SaveFolderFor(const std::string& exeFolder, const std::string& installPrefix,
                          const std::string& userDataFolder) {
  // A prefix test at a folder boundary: "/opt/game" is not under "/opt/ga".
  if (installPrefix.empty() || exeFolder.compare(0, installPrefix.size(), installPrefix) != 0) {
    return exeFolder;
  }
  const std::string rest = exeFolder.substr(installPrefix.size());
  if (!rest.empty() && rest.front() != '/' && installPrefix.back() != '/')
    return exeFolder;
  return userDataFolder + (rest.empty() || rest.front() == '/' ? rest : "/" + rest);
}

}  // namespace quill
