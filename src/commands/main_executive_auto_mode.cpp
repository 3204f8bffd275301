// Auto mode: the page advances by itself; the window title tells the player it is on.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdAutoToggle() {
  textWin.autoMode.TakeKeptState();
  textWin.autoMode.Toggle();
  UpdateCaption();
}

void MainExecutive::UpdateCaption() {
  // Auto mode and skip mode do not run together.
  if (textWin.autoMode.Settle())
    EndSkip();
  if (window != nullptr)
    window->SetTitle(textWin.autoMode.Title(caption.Text()));
}

}  // namespace quill
