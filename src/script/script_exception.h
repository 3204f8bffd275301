// The engine's one exception: data and argument errors, reported once in a message box.
#pragma once

#include <cstdarg>
#include <string>

namespace quill {

class ScriptException {
 public:
  explicit ScriptException(std::string message);
  // printf-style; the text is cut to 1023 characters.
  static ScriptException Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

  const std::string& What() const { return message_; }

 private:
  std::string message_;
};

}  // namespace quill
