// Dialogs drawn with ImGui inside the game window, in the window's modal loop (so they work the
// same in a window and in full screen): the template's controls at their places, owner-list
// rows as textures of the handler's row images, Tab and Shift+Tab moving the keyboard focus
// between controls (Space presses, Left and Right move a trackbar or the tabs, Up and Down move
// in a list).
#pragma once

#include "platform/dialogs.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_codec.h"

namespace quill::platform {

class SdlDialogs final : public DialogService {
 public:
  SdlDialogs(SdlWindow& window, const TextCodec& codec) : window_(window), codec_(codec) {}

  int RunModal(const DialogTemplate& dialog, DialogHandler& handler) override;

 private:
  SdlWindow& window_;
  const TextCodec& codec_;
  int opened_ = 0;  // gives each opening its own ImGui id
};

}  // namespace quill::platform
