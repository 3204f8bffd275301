#include "sound/media_paths.h"

#include <algorithm>

namespace quill {

std::vector<std::string> BuildMediaPaths(const std::string& folder,
                                         const std::vector<std::string>& namesSjis,
                                         const platform::TextCodec& codec) {
  std::vector<std::string> paths;
  paths.reserve(namesSjis.size());
  for (const std::string& name : namesSjis) {
    // The name ends at its first zero byte. A backslash is never the second byte of a
    // Shift-JIS pair once converted, so it is replaced after the conversion.
    std::string utf8 = codec.SjisToUtf8(name.substr(0, name.find('\0')));
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    paths.push_back(folder + "/" + utf8);
  }
  return paths;
}

}  // namespace quill
