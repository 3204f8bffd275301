#include "platform/common/posix_folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "quill/build_settings.h"

namespace quill::platform {
namespace {

std::string RealExeFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return ".";
  return exe.parent_path().string();
}

std::string RealUserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share";
  }
  return ".";
}

std::string WithoutTrailingSlash(std::string s) {
  while (s.size() > 1 && s.back() == '/')
    s.pop_back();
  return s;
}

}  // namespace

PosixFolders::PosixFolders(std::string exeFolder, std::string installPrefix,
                           std::string userDataFolder)
    : exeFolder_(WithoutTrailingSlash(exeFolder.empty() ? RealExeFolder() : std::move(exeFolder))),
      installPrefix_(WithoutTrailingSlash(installPrefix.empty() ? build::kInstallPrefix
                                                                : std::move(installPrefix))),
      userDataFolder_(WithoutTrailingSlash(userDataFolder.empty() ? RealUserDataFolder()
                                                                  : std::move(userDataFolder))) {}

bool PosixFolders::MakeDirectoryPath(const std::string& path) {
  if (path.empty())
    return false;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

std::time_t PosixFolders::ModifiedTime(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return -1;
  return st.st_mtime;
}

}  // namespace quill::platform
