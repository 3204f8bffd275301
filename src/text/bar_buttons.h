// The buttons of the message window's bar as the mouse and the keys work them while a page
// waits for a click: the hover, the press and the release, drawn by the renderer.
#pragma once

#include <cstdint>

#include "animation/botton_gg.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {

class LZW;
class PlayingSets;

class BarButtons {
 public:
  // The bar's button the Home key stands for.
  static constexpr int kHomeButton = 2;

  BarButtons(CTextWin& window, CDraw& draw, LZW& lzw, UpdateRectQueue& queue)
      : window_(window), draw_(draw), lzw_(lzw), queue_(queue) {}

  // Button index of the current bar, none for an index past its list.
  const BottonGG* Button(int index);
  // The current bar's button under (x, y), -1 for none.
  int ButtonAt(int x, int y);
  // A mouse move to (x, y) while the shown bar's page waits for a click and no menu of the bar
  // runs: the button under it hovered, unless it holds still (held with choiceListOpen or by
  // auto mode); the hover sound of a newly hovered button, -1 for none.
  std::int32_t Hover(int x, int y, bool choiceListOpen);
  // Button index holds still (see BottonGG::HeldFor) with the window's auto mode.
  bool Held(const BottonGG& button, bool choiceListOpen) const;
  // Presses button index: it is drawn pressed and the bar frozen until its release; the window
  // of a pressed bar is a button-bar window.
  void Press(int index);
  // The pressed button let go, and the bar drawn with no button hovered (only the enabled
  // buttons of an enabled-only map).
  void Release(int enabledOnly);
  // After a save image: the shown window's wait icon stepped by frameMs, and the bar's sets put
  // back on the display list, its animated buttons playing again.
  void PutBack(PlayingSets& playingSets, int frameMs);

 private:
  CTextWin& window_;
  CDraw& draw_;
  LZW& lzw_;
  UpdateRectQueue& queue_;
};

}  // namespace quill
