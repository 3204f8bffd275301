// The message window as the clickable maps see it: shown or not, its transparency, which a map
// opened over it takes, and auto mode, which chooses the buttons' auto pictures.
#pragma once

#include "graphics/clickable_maps.h"
#include "text/c_text_win.h"

namespace quill {

inline ClickableMaps::Window MapWindowOf(const CTextWin& w) {
  return {w.Shown(), w.Transparency(), w.AutoAdvance().Flag()};
}

}  // namespace quill
