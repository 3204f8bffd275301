// The small commands that set executive flags, the two waits and the skip-to-choice question.
#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdStoreString() {
  // The text stays in operands.stringArgs only until ExecuteCommand clears the operand lists for
  // the next line it dispatches.
  cursor.ReadStringArg("");
}

void MainExecutive::CmdQuit() {
  // The close is posted rather than carried out here, so this handler returns first; without a
  // window the command does nothing.
  if (window != nullptr)
    window->PostMessage({platform::WM_CLOSE, 0, 0});
}

// While the flag is 1, PrepareMessage keeps skip mode running through lines not yet marked read.
void MainExecutive::CmdReadAllOn() {
  readMarks.MarkCurrentRead();
  fastForward.SetReadAll(1);
}

void MainExecutive::CmdReadAllOff() {
  fastForward.SetReadAll(0);
}

void MainExecutive::CmdSuspendAnimations() {
  setCommands.Playing().Suspend();
}

void MainExecutive::CmdResumeAnimations() {
  setCommands.Playing().Resume();
}

void MainExecutive::CmdRightClickOff() {
  // The switch is stored inverted: 1 turns the right click off, 0 turns it on.
  menuScripts.SetRightClickOff(1);
}

void MainExecutive::CmdRightClickOn() {
  menuScripts.SetRightClickOff(0);
}

void MainExecutive::CmdSkipToChoice() {
  platform::MessageBoxService& box = platform_.messageBox;
  if (fastForward.NoMoreChoices() == 1) {
    box.Show(resources::kNoMoreChoicesText, caption.Text(), platform::MB_ICONQUESTION);
    return;
  }
  const int answer = box.Show(resources::kSkipToChoiceQuestion, caption.Text(),
                              platform::MB_YESNO | platform::MB_ICONQUESTION);
  // A yes is dropped while choice windows are parked, so no fast-forward starts over them.
  if (answer == platform::IDYES && !parkedChoiceWindows.Parked()) {
    fastForward.StartToChoice();
  }
}

void MainExecutive::CmdNoMoreChoices() {
  fastForward.SetNoMoreChoices();
}

void MainExecutive::CmdRememberErasedOn() {
  draw.SetRememberErased(1);
}

void MainExecutive::CmdRememberErasedOff() {
  draw.SetRememberErased(0);
}

void MainExecutive::CmdFrameWait() {
  wait.FrameWait(cursor.ReadValueArg(""), platform_.clock);
}

}  // namespace quill
