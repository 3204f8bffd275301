// The executive's reactions to the player's clicks, keys and wheel turns.
#include "script/main_executive.h"

namespace quill {

int MainExecutive::OnClickAdvance(int /*x*/, int /*y*/) {
  if (readAll == 1)
    return 0;
  return 0;
}

int MainExecutive::OnHomeKey() {
  if (readAll == 1)
    return 0;
  return 0;
}

void MainExecutive::OnRightClick() {}

void MainExecutive::OnWheel(int /*delta*/) {}

void MainExecutive::OnChoiceWheel(int /*down*/) {}

void MainExecutive::OnChoiceCancel(int /*x*/, int /*y*/) {}

void MainExecutive::OnChoiceKey(int /*index*/) {}

void MainExecutive::OnChoiceClick(int /*x*/, int /*y*/) {}

void MainExecutive::OnMouseMove(int /*x*/, int /*y*/) {}

void MainExecutive::HoverMap(int /*x*/, int /*y*/) {}

void MainExecutive::MarkChoicesForRedraw() {}

void MainExecutive::StartSkip() {
  if (currentLineRead == 1 || skipUnread != 0)
    skipMode = 1;
}

void MainExecutive::EndSkip() {
  skipMode = 0;
}

void MainExecutive::ToggleAutoMode() {}

void MainExecutive::RunSettingsDialog() {}

void MainExecutive::ShowKeyHelpDialog() {}

}  // namespace quill
