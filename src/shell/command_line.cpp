#include "shell/command_line.h"

#include <climits>

namespace quill {

int ParseStartScript(std::string_view commandLine) {
  long long value = 0;
  for (char c : commandLine) {
    if (c < '0' || c > '9')
      break;
    value = value * 10 + (c - '0');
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

}  // namespace quill
