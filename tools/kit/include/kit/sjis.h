// Shift-JIS text for the data files, from the UTF-8 of the kit's sources.
#pragma once

#include <string>
#include <string_view>

namespace quill::kit {

// False when text is not valid UTF-8 or holds a character Shift-JIS lacks.
bool Utf8ToSjis(std::string_view text, std::string& out);

}  // namespace quill::kit
