// The start-script number from the command line.
#pragma once

#include <string_view>

namespace quill {

// The value of the leading decimal digits; anything else gives 0.
int ParseStartScript(std::string_view commandLine);
// True when the whole command line is a decimal number (the start script reads only its leading
// digits otherwise).
bool IsStartScriptNumber(std::string_view commandLine);

}  // namespace quill
