// The global save as the engine runs it: written by its command, and read at start-up with the
// settings applied (the shutdown and the tick write it through globalSave itself).
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SaveGlobalData() {
  globalSave.Write(false);
}

int MainExecutive::ReadGlobalSave() {
  globalSave.Read([this] { ApplyGlobalSettings(); });
  return 1;
}

}  // namespace quill
