// The command line: the program's own options, then the start-script number.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quill {

// The value of the leading decimal digits; anything else gives 0.
int ParseStartScript(std::string_view commandLine);
// True when the whole command line is a decimal number (the start script reads only its leading
// digits otherwise).
bool IsStartScriptNumber(std::string_view commandLine);

// What the arguments after the program's name ask for.
struct ProgramRequest {
  enum class Kind { kPlay, kHelp, kVersion, kUnknownOption };
  Kind kind = Kind::kPlay;
  // kPlay: the arguments joined by single spaces, as the game reads its command line.
  // kUnknownOption: the option that was not understood.
  std::string text;
};

// Options start with '-'; the first one decides. "--help" (or "-h") and "--version" are known,
// any other is refused, so a mistyped option never starts the game.
ProgramRequest ReadArguments(std::span<const std::string_view> args);

}  // namespace quill
