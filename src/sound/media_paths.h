// Full paths of the music files and movies that the name lists ('h', 'i') name.
#pragma once

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace quill {

// A music file or movie of a name list: the path that opens it, empty for a name that would lead
// out of the game folder (it names no file), and the name as the list gives it, in UTF-8 for the
// messages that name it.
struct MediaPath {
  std::string path;
  std::string name;
};

// One path per name, in list order: the folder, '/', and the name converted from Shift-JIS with
// its backslashes made folder separators. The media service finds the file ignoring case.
// Names come from the game's data, and a game plays the files of its own folder only: a name
// that would lead out of it (a ".." component, an absolute path) gives an empty path.
std::vector<MediaPath> BuildMediaPaths(const std::string& folder,
                                       const std::vector<std::string>& namesSjis,
                                       const platform::TextCodec& codec);

}  // namespace quill
