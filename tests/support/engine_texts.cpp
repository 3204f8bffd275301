/*
 * Fills the engine's own format string, so that expected and shown wording agree; snprintf cuts at
 * 1099 bytes.
 */
#include "support/engine_texts.h"

#include <cstdio>

#include "resources/engine_strings.h"

namespace quill::test {

std::string CannotOpenText(const std::string& path) {
  char text[1100];
  std::snprintf(text, sizeof text, resources::kCannotOpenFormat, path.c_str());
  return text;
}

}  // namespace quill::test
