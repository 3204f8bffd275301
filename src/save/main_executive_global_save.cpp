// The global save as the engine runs it: written by its command, at shutdown and when changed
// read marks have waited long enough; read at start-up with the settings applied.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SaveGlobalData() {
  globalSave.Write(false);
}

void MainExecutive::SaveGlobalDataAtShutdown() {
  globalSave.Write(true);
}

void MainExecutive::SaveReadMarksWhenDue() {
  if (globalSave.ReadMarkWriteDue())
    globalSave.Write(false);
}

int MainExecutive::ReadGlobalSave() {
  globalSave.Read([this] { ApplyGlobalSettings(); });
  return 1;
}

}  // namespace quill
