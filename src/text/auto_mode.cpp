/*
 * Keeps a live flag and a kept copy of it, and moves the state between the two around a menu
 * script.
 */
#include "text/auto_mode.h"

#include <cstdio>

#include "resources/engine_strings.h"

namespace quill {

bool AutoMode::Settle() {
  if (autoMode != 0) {
    autoMode = 1;
    autoModeSaved = 1;
  } else {
    autoModeSaved = 0;
  }
  // Drops any pending return, so a later ResumeKept does not overwrite the state just settled.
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

std::string AutoMode::Title(const std::string& caption) const {
  if (!On())
    return caption;
  char title[1024];
  std::snprintf(title, sizeof title, resources::kAutoModeTitleFormat, caption.c_str());
  return title;
}

bool AutoMode::ResumeKept() {
  if (autoSaved != 1)
    return false;
  autoMode = autoModeSaved;
  autoSaved = 0;
  return true;
}

}  // namespace quill
