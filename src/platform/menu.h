// A window menu as data: popups of items; a pick arrives as WM_COMMAND with the item's id in the
// low word of wParam. Texts are Shift-JIS; '&' marks the mnemonic letter.
#pragma once

#include <string>
#include <vector>

namespace quill::platform {

struct MenuItem {
  std::string text;                // Shift-JIS
  unsigned id = 0;                 // command id; 0 for a popup
  std::vector<MenuItem> children;  // non-empty for a popup
  bool rightAligned = false;       // a top-level popup placed at the right end of the bar
};

struct Menu {
  std::vector<MenuItem> popups;
};

}  // namespace quill::platform
