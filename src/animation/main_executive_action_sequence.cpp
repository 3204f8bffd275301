// Action sequences on the engine's side: opcode 79 hands the loop over to the sequence, and each
// pass in ModeSequence draws it until its end gives the loop back.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdActionSequence() {
  ReadNumberArg("");
  ReadNumberArg("");
  actionSequence.Start(draw, lzw, operands.numberArgs[0], operands.numberArgs[1]);
  mode = ModeSequence;
  textWin.StopWaitIcon(draw, lzw, updateRects);
}

void MainExecutive::TickActionSequence(platform::Window& w, int skip) {
  window = &w;
  if (startup.Running() == 0)
    return;
  // The sequence step fails like any other step of the tick.
  try {
    // Only the music file is looped here; the rest of the sound update does not run in this
    // mode.
    sound.LoopMusicFile();
    const int toEnd = (skip == 1 || fastForward.SkipToUnread() == 1) ? 1 : 0;
    if (actionSequence.StepActionSequence(draw, lzw, updateRects, playingSets, frameMs, toEnd))
      mode = ModeNormal;
  } catch (const ScriptException& e) {
    OnTickError(e);
  }
}

}  // namespace quill
