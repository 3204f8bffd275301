// Names from a game's data were written for a file system that ignores case.
#pragma once

#include <string>

namespace quill::platform {

// The path itself when it exists; otherwise the path whose every missing component is replaced
// by the one entry of its folder that matches it ignoring ASCII case; otherwise empty.
std::string FindFileIgnoringCase(const std::string& path);

}  // namespace quill::platform
