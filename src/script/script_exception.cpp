/*
 * Both ways of building the exception end in one constructor that caps the text; formatted text is
 * already cut by its buffer, one byte larger for the terminator.
 */
#include "script/script_exception.h"

#include <cstdio>

namespace quill {

namespace {
constexpr std::size_t kMaxMessage = 1023;
}

ScriptException::ScriptException(std::string message) : message_(std::move(message)) {
  if (message_.size() > kMaxMessage)
    message_.resize(kMaxMessage);
}

ScriptException ScriptException::Format(const char* format, ...) {
  char text[kMaxMessage + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return ScriptException(text);
}

}  // namespace quill
