// Opcodes 63 and 64: the save/load screen, run modally, and the pick carried out after it.
#include "platform/messages.h"
#include "script/main_executive.h"

namespace quill {
namespace {

// A pending hand-over to the next music stream is finished before the screen opens, so that it
// does not happen under the save or after the load.
void FinishMusicHandOver(Sound& sound) {
  sound.SwitchStream();
}

}  // namespace

void MainExecutive::CmdSaveMenu() {
  ReadVariableArg("");
  savedGames.OpenScreen(0, operands.variableArgs[0]);
  FinishMusicHandOver(sound);
  RunSaveLoadDialog();
}

void MainExecutive::CmdLoadMenu() {
  ReadVariableArg("");
  savedGames.OpenScreen(1, operands.variableArgs[0]);
  textWin.InitWindow(lzw, draw.animationSets);
  playerSettings.SetTextStyleSetting(textWin.TextStyle());
  FinishMusicHandOver(sound);
  RunSaveLoadDialog();
}

void MainExecutive::RunSaveLoadDialog() {
  EnterSystemMode();
  saveLoadScreen.Prepare(savedGames.Slots(), platform_, lzw, caption.Text());
  savedGames.ScanSlots();
  saveLoadScreen.DoModal(platform_.dialogs);
  SaveOrLoadSlot();
  // The click that closed the screen is not the game's.
  if (window != nullptr)
    window->RemoveMessage(platform::WM_LBUTTONUP);
}

void MainExecutive::SaveOrLoadSlot() {
  const SavedGames::Pick pick = savedGames.CarryOutPick();
  if (pick != SavedGames::Pick::None)
    SetVariable(savedGames.ResultVariable(), 1);
  RestoreModeAfterDialog();
  if (pick == SavedGames::Pick::Loaded)
    ApplySaveImage();
}

void MainExecutive::RestoreModeAfterDialog() {
  mode = savedMode;
  textWin.menuActive = 0;
  textWin.RefillPageFromCheckpoint();
}

}  // namespace quill
