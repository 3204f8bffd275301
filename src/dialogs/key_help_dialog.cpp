/*
 * Passes an empty message text, leaving the player only OK to press.
 */
#include "dialogs/key_help_dialog.h"

#include "resources/engine_strings.h"

namespace quill {

void ShowKeyHelp(platform::MessageBoxService& messageBox) {
  messageBox.Show("", resources::kKeyHelpCaption, platform::MB_OK);
}

}  // namespace quill
