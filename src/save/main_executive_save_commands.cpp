// The saved-game commands of the script: the scene caption (opcode 59), the quick save (85),
// which saves into a free or the oldest quick slot without asking, and the quick load (86),
// which asks and puts the newest quick save back.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SetSceneCaption() {
  ReadStringArg("");
  savedGames.AddSceneCaption(operands.stringArgs.back());
}

void MainExecutive::QuickSave() {
  savedGames.QuickSave();
}

void MainExecutive::QuickLoad() {
  if (savedGames.PickQuickLoad())
    ApplySaveImage();
}

}  // namespace quill
