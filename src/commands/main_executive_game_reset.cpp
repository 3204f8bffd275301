// The game reset (opcode 74, and opcode 65 after its question), the stop box of opcode 75 and
// the part-set clear of opcode 33. The reset brings every engine part back to a fresh game in a
// fixed order; the global variables, read marks, seen flags and settings stay.
#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::ResetGameState() {
  cursor.ForgetCalls();

  // The display list goes first, so that the sets it shows give their picture uses back while
  // the cache still holds the pictures; then every set is off screen.
  draw.ClearDisplayList(lzw);
  draw.ClearForNewGame();

  // The game variables go back to 0 and the locals go; the global bank stays.
  variables.ResetGame();
  textWin.ResetForNewGame();
  sound.ResetForNewGame();
  parkedChoiceWindows.Discard();
  clickableMaps.ForgetParkedMap();

  InitArrays(lzw.System().systemKeys.Get("AV:"));

  if (menuScripts.Snapshot() == 1) {
    textWin.AutoAdvance().ResumeKeptAnew();
    menuScripts.ForgetSnapshot();
  }

  clickableMaps.ResetAllButtons();

  lzw.ReleaseCachedPictures();

  setCommands.Playing().StopPlaying();
  readMarks.ForgetCurrentLine();
  fastForward.ResetGame();
  menuScripts.SetRightClickOff(0);
  ForgetEndedGameNotes();

  cursor.LoadScript(0);
  operands.endOfLine = 1;
}

void MainExecutive::ForgetEndedGameNotes() {
  // A click target and the note that no choice follows belong to the game that ended, by a reset
  // or a load: kept, the next click would jump to a line of another script, and a fast-forward
  // to the next choice would be refused in a game that has choices ahead.
  inputJumps.ClearClickTarget();
  fastForward.ForgetNoMoreChoices();
}

void MainExecutive::CmdReturnToTitle() {
  const int answer = platform_.messageBox.Show(resources::kReturnToTitleQuestion, caption.Text(),
                                               platform::MB_ICONINFORMATION | platform::MB_YESNO);
  if (answer == platform::IDYES)
    ResetGameState();
}

void MainExecutive::CmdSysStop() {
  pageFlow.EndSkip();
  platform_.messageBox.Show(resources::kSysStopText, caption.Text(), platform::MB_ICONINFORMATION);
}

}  // namespace quill
