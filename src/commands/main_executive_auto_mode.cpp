// Auto mode: the page advances by itself; the window title tells the player it is on.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdAutoToggle() {
  textWin.AutoAdvance().TakeKeptState();
  textWin.AutoAdvance().Toggle();
  pageFlow.UpdateCaption(window, caption.Text());
}

}  // namespace quill
