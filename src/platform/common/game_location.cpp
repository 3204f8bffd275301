/*
 * Tries the executable's folder first and the installed one second, so the installed paths are
 * built and normalized only after the system archive is found there. In the other cases exeFolder
 * comes back exactly as given.
 */
#include "platform/common/game_location.h"

#include <filesystem>
#include <system_error>

namespace quill::platform {
namespace {

constexpr char kSystemArchive[] = "dSy.dat";

bool HoldsGame(const std::filesystem::path& folder) {
  // With an error_code, a folder that cannot be read counts as no game instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / kSystemArchive, ec);
}

// The path with its "." and ".." levels resolved, without a trailing separator.
std::string Normal(const std::filesystem::path& path) {
  std::string s = path.lexically_normal().string();
  // The size test keeps a bare "/" from being emptied.
  while (s.size() > 1 && s.back() == '/')
    s.pop_back();
  return s;
}

}  // namespace

GameLocation LocateGame(const std::string& exeFolder, std::string_view gameFromExe,
                        std::string_view prefixFromExe) {
  const std::filesystem::path exe(exeFolder);
  if (HoldsGame(exe) || gameFromExe.empty() || !HoldsGame(exe / gameFromExe))
    return {exeFolder, {}};
  return {Normal(exe / gameFromExe), Normal(exe / prefixFromExe)};
}

}  // namespace quill::platform
