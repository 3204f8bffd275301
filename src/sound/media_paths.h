// Full paths of the music files and movies that the name lists ('h', 'i') name.
#pragma once

#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace quill {

// One path per name, in list order: the folder, '/', and the name converted from Shift-JIS with
// its backslashes made folder separators. The media service finds the file ignoring case.
// Names come from the game's data, and a game plays the files of its own folder only: a name
// that would lead out of it (a ".." component, an absolute path) gives an empty path, which
// names no file.
std::vector<std::string> BuildMediaPaths(const std::string& folder,
                                         const std::vector<std::string>& namesSjis,
                                         const platform::TextCodec& codec);

}  // namespace quill
