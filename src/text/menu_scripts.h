// The menu scripts: the scripts a right click and a wheel turn away from the player call, the
// script's switch that keeps the right click from calling its one, and the note that the game's
// image was taken for the menu's save screens. A call suspends the page's click wait and auto
// mode; the return gives auto mode back, lets the parked choice windows come back, ends read-all
// and, after a snapshot, lets the held animation sets play on.
#pragma once

#include <functional>
#include <utility>

namespace quill {

class CDraw;
class CTextWin;
class FastForward;
class LZW;
class ParkedChoiceWindows;
class PlayingSets;
class UpdateRectQueue;

class MenuScripts {
 public:
  // What a call and a return change besides the script position.
  struct Parts {
    CTextWin& textWin;
    CDraw& draw;
    LZW& lzw;
    UpdateRectQueue& updates;
    ParkedChoiceWindows& parked;
    FastForward& fastForward;
    PlayingSets& playingSets;
  };
  // enter enters a script so that the interrupted line runs again after its return, with the
  // open choice windows put aside; false, with nothing changed, when no script entry carries it.
  MenuScripts(Parts parts, std::function<bool(int script)> enter)
      : parts_(parts), enter_(std::move(enter)) {}

  // The scripts of the system keys, read at start-up (-1: none).
  int RightClickScript() const { return rightClickScript_; }
  int WheelUpScript() const { return wheelUpScript_; }
  void SetScripts(int rightClick, int wheelUp) {
    rightClickScript_ = rightClick;
    wheelUpScript_ = wheelUp;
  }

  // While 1 a right click calls no menu script (opcode 107, a pressed bar button); a menu's
  // return, opcode 108 and a new game clear it.
  int RightClickOff() const { return rightClickOff_; }
  void SetRightClickOff(int off) { rightClickOff_ = off; }

  // 1 while the menu runs over the game's image taken for its save screens: its lines are not
  // marked read and the sets held for it play on after its return.
  int Snapshot() const { return snapshot_; }
  void NoteSnapshot() { snapshot_ = 1; }
  void ForgetSnapshot() { snapshot_ = 0; }

  // Calls a menu script (right click, wheel up, bar buttons); false, with nothing changed, when
  // no script entry carries it.
  bool Call(int script);
  // The auto mode the call suspended, back (the first step of every return).
  void RestoreAutoMode();
  // The menu's end: the window leaves the menu state, the parked choice windows come back on
  // the next tick, read-all and the right click's switch are cleared and, after a snapshot, the
  // held sets play on.
  void End();

 private:
  Parts parts_;
  std::function<bool(int)> enter_;
  int rightClickScript_ = 0;
  int wheelUpScript_ = 0;
  int rightClickOff_ = 0;
  int snapshot_ = 0;
};

}  // namespace quill
