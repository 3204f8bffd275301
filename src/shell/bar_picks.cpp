// The message window's bar under the player's mouse and keys while a page waits for a click: a
// button hovered, and a button pressed, which calls its script as a menu script.
#include "shell/input_reactions.h"

namespace quill {

BarButtons InputReactions::Bar() {
  return BarButtons(e_.textWin, e_.draw, e_.lzw, e_.updateRects);
}

void InputReactions::OnBarHover(int x, int y) {
  if (e_.fastForward.ReadAll() != 1)
    PlayHoverSound(Bar().Hover(x, y, e_.choiceList.IsOpen()));
}

int InputReactions::ActOnBarButton(int index, bool homeKey) {
  BarButtons bar = Bar();
  const BottonGG* b = bar.Button(index);
  if (b == nullptr)
    return 0;
  // The Home key names its button and leaves the read mark, the right click and auto mode
  // alone, but a button inert during choices stays inert for it.
  if (homeKey && b->InertFor(e_.choiceList.IsOpen()))
    return 0;
  if (!homeKey) {
    e_.readMarks.SetNextAfterCurrent(
        e_.cursor.ScriptNumber(), e_.cursor.Lines().CurrentLine().IsEndLine(), e_.cursor.Calls());
    if (bar.Held(*b, e_.choiceList.IsOpen())) {
      e_.CmdRightClickOn();
      return 0;
    }
  }
  bar.Press(index);
  // A button that calls no other script only shows its press: what a menu script would give
  // back (right click, auto mode, a snapshot) is left as it is.
  if (b->script == -1 || b->script == e_.cursor.ScriptNumber() || !e_.lzw.HasScript(b->script))
    return 1;
  if (!homeKey)
    e_.CmdRightClickOff();
  if (b->snapshotFlag == 1) {
    e_.savedGames.BuildImage();
    e_.menuScripts.NoteSnapshot();
    if (!homeKey) {
      e_.CmdSuspendAnimations();
      e_.readMarks.KeepForMenu();
    }
  }
  if (e_.menuScripts.Call(b->script))
    e_.textWin.SetMenuActive(true);
  return 1;
}

}  // namespace quill
