// Opcodes 63 and 64: the save/load screen, run modally, and the pick carried out after it.
#include "platform/messages.h"
#include "script/main_executive.h"

namespace quill {
namespace {

// The screen in the system mode, its pick carried out after it; a pending hand-over to the next
// music stream is finished first, so that it does not happen under the save or after the load.
void RunScreen(MainExecutive& e) {
  e.sound.SwitchStream();
  e.EnterSystemMode();
  e.saveLoadScreen.Run(e.savedGames, e.Platform(), e.lzw, e.caption.Text());
  e.SaveOrLoadSlot();
  // The click that closed the screen is not the game's.
  if (e.MainWindow() != nullptr)
    e.MainWindow()->RemoveMessage(platform::WM_LBUTTONUP);
}

}  // namespace

void MainExecutive::CmdSaveMenu() {
  cursor.ReadVariableArg("");
  savedGames.OpenScreen(0, operands.variableArgs[0]);
  RunScreen(*this);
}

void MainExecutive::CmdLoadMenu() {
  cursor.ReadVariableArg("");
  savedGames.OpenScreen(1, operands.variableArgs[0]);
  textWin.InitWindow(lzw, draw.Animations().sets);
  playerSettings.SetTextStyleSetting(textWin.TextStyle());
  RunScreen(*this);
}

void MainExecutive::SaveOrLoadSlot() {
  const SavedGames::Pick pick = savedGames.CarryOutPick();
  if (pick != SavedGames::Pick::None)
    SetVariable(savedGames.ResultVariable(), 1);
  // Every outcome goes back to the mode the screen was opened from, no bar button pressed, and
  // an emptied page showing the page it followed.
  mode = savedMode;
  textWin.SetMenuActive(false);
  textWin.RefillPageFromCheckpoint();
  if (pick == SavedGames::Pick::Loaded)
    ApplySaveImage();
}

}  // namespace quill
