// The key-help dialog: an empty box under its caption; only its menu command opens it.
#pragma once

#include "platform/message_box.h"

namespace quill {

void ShowKeyHelp(platform::MessageBoxService& messageBox);

}  // namespace quill
