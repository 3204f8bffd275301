#include "dialogs/save_load_screen.h"

namespace quill {

void SaveLoadScreen::Prepare(SaveSlots& slots, platform::Platform& platform, LZW& lzw,
                             const std::string& caption) {
  if (!dialog_)
    dialog_ = std::make_unique<CSDialog>(slots, platform.fonts, platform.messageBox);
  CSListCtrl& list = dialog_->list;
  list.boxCaption = caption;
  // 0 names no background picture: picture 0 is a game picture like any other, and loading it
  // here would mark it seen and keep it cached.
  const int background = slots.numberedSlots.backgroundPicture;
  list.patternPicture.reset();
  if (background != 0) {
    lzw.LoadPicture(background, 0, 0);
    list.patternPicture = lzw.GetCachedPicture(background);
  }
}

void SaveLoadScreen::Run(SavedGames& savedGames, platform::Platform& platform, LZW& lzw,
                         const std::string& caption) {
  Prepare(savedGames.Slots(), platform, lzw, caption);
  savedGames.ScanSlots();
  dialog_->DoModal(platform.dialogs);
}

}  // namespace quill
