// The save/load screen as the script's commands open it: the dialog, made at its first opening
// and kept.
#pragma once

#include <memory>
#include <string>

#include "archive/lzw.h"
#include "dialogs/save_dialog.h"
#include "platform/platform.h"
#include "save/save_slots.h"

namespace quill {

class SaveLoadScreen {
 public:
  // Makes the dialog at the first opening and gives it the boxes' caption and the background
  // picture the numbered slots name; then runs it modally over the slots it picks in.
  void Prepare(SaveSlots& slots, platform::Platform& platform, LZW& lzw,
               const std::string& caption);
  void DoModal(platform::DialogService& dialogs);

 private:
  std::unique_ptr<CSDialog> dialog_;
};

}  // namespace quill
