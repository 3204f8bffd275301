// The engine's formatted texts as a test expects to see them in a box.
#pragma once

#include <string>

namespace quill::test {

// "%s開けません" with the path in place of %s.
std::string CannotOpenText(const std::string& path);

}  // namespace quill::test
