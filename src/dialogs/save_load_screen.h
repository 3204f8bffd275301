// The save/load screen as the script's commands open it: the dialog, made at its first opening
// and kept.
#pragma once

#include <memory>
#include <string>

#include "archive/lzw.h"
#include "dialogs/save_dialog.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "save/saved_games.h"

namespace quill {

class SaveLoadScreen {
 public:
  // The screen run modally over the slot tables as the slot files fill them; the pick it
  // confirms is left in the slots for SavedGames::CarryOutPick. caption: the boxes' title.
  void Run(SavedGames& savedGames, platform::Platform& platform, LZW& lzw,
           const std::string& caption);

 private:
  // Makes the dialog at the first opening and gives it the boxes' caption and the background
  // picture the numbered slots name.
  void Prepare(SaveSlots& slots, platform::Platform& platform, LZW& lzw,
               const std::string& caption);

  std::unique_ptr<CSDialog> dialog_;
};

}  // namespace quill
