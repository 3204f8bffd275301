#include "text/auto_mode.h"

namespace quill {

bool AutoMode::Settle() {
  if (autoMode != 0) {
    autoMode = 1;
    autoModeSaved = 1;
  } else {
    autoModeSaved = 0;
  }
  autoSaved = 0;
  autoAccumulator = 0;
  return autoMode != 0;
}

void AutoMode::SuspendForMenu() {
  autoModeSaved = autoMode;
  autoMode = 0;
  autoSaved = 1;
  autoAccumulator = 0;
}

bool AutoMode::ResumeKept() {
  if (autoSaved != 1)
    return false;
  autoMode = autoModeSaved;
  autoSaved = 0;
  return true;
}

}  // namespace quill
