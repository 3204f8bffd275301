// Menu texts as a menu bar shows them: the '&' mnemonic marks dropped, and the text after a run
// of spaces (or a tab) set apart as the shortcut column.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

struct MenuText {
  std::string label;
  std::string shortcut;
};

// utf8: the item's text already converted from Shift-JIS.
MenuText SplitMenuText(std::string_view utf8);

}  // namespace quill::platform
