#include "sound/media_paths.h"

#include <algorithm>
#include <utility>

namespace quill {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The folder and the name's components; empty for a name that would leave the folder (a ".."
// component, an absolute path, a drive letter) or that names no file.
std::string InsideFolder(const std::string& folder, const std::string& name) {
  if (name.empty() || name.front() == '/' ||
      (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':'))
    return {};
  std::string path = folder;
  bool named = false;
  for (std::size_t at = 0; at <= name.size();) {
    const std::size_t end = std::min(name.find('/', at), name.size());
    const std::string_view part = std::string_view(name).substr(at, end - at);
    if (part == "..")
      return {};
    if (!part.empty() && part != ".") {
      path += '/';
      path += part;
      named = true;
    }
    at = end + 1;
  }
  return named ? path : std::string();
}

}  // namespace

std::vector<MediaPath> BuildMediaPaths(const std::string& folder,
                                       const std::vector<std::string>& namesSjis,
                                       const platform::TextCodec& codec) {
  std::vector<MediaPath> paths;
  paths.reserve(namesSjis.size());
  for (const std::string& name : namesSjis) {
    // The name ends at its first zero byte. A backslash is never the second byte of a
    // Shift-JIS pair once converted, so it is replaced after the conversion.
    MediaPath media{{}, codec.SjisToUtf8(name.substr(0, name.find('\0')))};
    std::string separated = media.name;
    std::replace(separated.begin(), separated.end(), '\\', '/');
    media.path = InsideFolder(folder, separated);
    paths.push_back(std::move(media));
  }
  return paths;
}

}  // namespace quill
