/*
 * Splits a menu text into label and shortcut at the first tab or double space, trimming both parts
 * before their mnemonic marks are removed.
 */
#include "platform/sdl/menu_text.h"

namespace quill::platform {
namespace {

// "&&" stands for a literal '&'; a single '&' only marks the next letter.
std::string WithoutMnemonics(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

MenuText SplitMenuText(std::string_view utf8) {
  std::size_t split = utf8.find('\t');
  // npos is the largest size_t, so a double space also wins when there is no tab, and a missing
  // one never does.
  if (const std::size_t spaces = utf8.find("  "); spaces < split)
    split = spaces;
  if (split == std::string_view::npos)
    return {WithoutMnemonics(Trimmed(utf8)), {}};
  // The second part still begins with the separator, which Trimmed drops: "&Save  Ctrl+S" gives
  // "Save" and "Ctrl+S".
  return {WithoutMnemonics(Trimmed(utf8.substr(0, split))),
          WithoutMnemonics(Trimmed(utf8.substr(split)))};
}

}  // namespace quill::platform
