// The font file fontconfig chooses for Japanese text, for the menu bar and dialogs.
#pragma once

#include <string>

namespace quill::platform {

// Empty when fontconfig finds none.
std::string JapaneseFontFile();

}  // namespace quill::platform
