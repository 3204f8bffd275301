// The About box: the game's title and the engine's maker, year and version, closed with OK,
// Enter or Esc.
#pragma once

#include <string>

#include "platform/message_box.h"

namespace quill {

class CQuillDlg {
 public:
  // Shows the box modally over the main window until the player closes it.
  int DoModal(platform::MessageBoxService& box, const std::string& gameTitleSjis) const;

  // The save folder as the menu command last copied it in (not shown).
  std::string saveFolderText;
};

}  // namespace quill
