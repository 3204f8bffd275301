// The saved-game commands of the script: the global save written (opcode 34; the script calls
// and the shutdown write it too), the scene caption (59), the quick save (85), which saves into
// a free or the oldest quick slot without asking, and the quick load (86), which asks and puts
// the newest quick save back.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SaveGlobalData() {
  globalSave.Write(false);
}

void MainExecutive::SetSceneCaption() {
  cursor.ReadStringArg("");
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
