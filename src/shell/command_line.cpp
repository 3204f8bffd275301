/*
 * Reads a start-script number and the program's options by plain character scans, with no sign or
 * leading space accepted in a number.
 */
#include "shell/command_line.h"

#include <climits>

namespace quill {

int ParseStartScript(std::string_view commandLine) {
  long long value = 0;
  for (char c : commandLine) {
    if (c < '0' || c > '9')
      break;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value cannot overflow long long however long the input;
    // 99999999999 gives INT_MAX.
    if (value > INT_MAX)
      return INT_MAX;
  }
  return static_cast<int>(value);
}

bool IsStartScriptNumber(std::string_view commandLine) {
  if (commandLine.empty())
    return false;
  for (char c : commandLine) {
    if (c < '0' || c > '9')
      return false;
  }
  return true;
}

ProgramRequest ReadArguments(std::span<const std::string_view> args) {
  using Kind = ProgramRequest::Kind;
  ProgramRequest request;
  for (const std::string_view arg : args) {
    // A lone "-" counts as text, as an empty argument does.
    if (arg.size() < 2 || arg.front() != '-') {
      if (!request.text.empty())
        request.text += ' ';
      request.text += arg;
      continue;
    }
    // Returning here drops any text joined so far.
    if (arg == "--help" || arg == "-h")
      return {Kind::kHelp, {}};
    if (arg == "--version")
      return {Kind::kVersion, {}};
    return {Kind::kUnknownOption, std::string(arg)};
  }
  return request;
}

}  // namespace quill
