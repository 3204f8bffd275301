// Auto mode: the page advances by itself; the window title tells the player it is on.
#include <cstdio>

#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdAutoToggle() {
  textWin.autoMode.TakeKeptState();
  ToggleAutoMode();
}

void MainExecutive::ToggleAutoMode() {
  textWin.autoMode.Toggle();
  UpdateCaption();
}

std::string MainExecutive::WindowTitle() const {
  if (!textWin.autoMode.On())
    return caption;
  char title[1024];
  std::snprintf(title, sizeof title, resources::kAutoModeTitleFormat, caption.c_str());
  return title;
}

void MainExecutive::UpdateCaption() {
  // Auto mode and skip mode do not run together.
  if (textWin.autoMode.Settle())
    EndSkip();
  if (window != nullptr)
    window->SetTitle(WindowTitle());
}

}  // namespace quill
