// Auto mode: the page advances by itself; the window title tells the player it is on.
#include <cstdio>

#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdAutoToggle() {
  textWin.autoMode = textWin.autoModeSaved;
  ToggleAutoMode();
}

void MainExecutive::ToggleAutoMode() {
  textWin.autoMode = 1 - textWin.autoMode;
  UpdateCaption();
}

std::string MainExecutive::WindowTitle() const {
  if (textWin.autoMode == 0)
    return caption;
  char title[1024];
  std::snprintf(title, sizeof title, resources::kAutoModeTitleFormat, caption.c_str());
  return title;
}

void MainExecutive::UpdateCaption() {
  CTextWin& w = textWin;
  if (w.autoMode != 0) {
    w.autoMode = 1;
    w.autoModeSaved = 1;
    EndSkip();
  } else {
    w.autoModeSaved = 0;
  }
  w.autoSaved = 0;
  if (window != nullptr)
    window->SetTitle(WindowTitle());
  w.autoAccumulator = 0;
}

}  // namespace quill
