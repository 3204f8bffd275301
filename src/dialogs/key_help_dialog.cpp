// The key-help dialog: an empty box under its caption; only its menu command opens it.
#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::ShowKeyHelpDialog() {
  platform_.messageBox.Show("", resources::kKeyHelpCaption, platform::MB_OK);
}

}  // namespace quill
