// Skip mode and the two fast-forwards, with the flags that go with them: the player's setting
// that unread text is skipped too, read-all and no-more-choices.
#pragma once

namespace quill {

class FastForward {
 public:
  // Skip mode (Shift, Ctrl, opcode 58) dismisses pages without waiting; it may start on a read
  // line, or on any line while unread text may be skipped.
  int SkipMode() const { return skipMode; }
  bool MayStartSkip(int currentLineRead) const { return currentLineRead == 1 || skipUnread != 0; }
  void StartSkipMode() { skipMode = 1; }
  void EndSkipMode() { skipMode = 0; }

  // The player's setting that unread text is skipped too. A skip key holds a value of its own
  // while it starts skip mode, and gives the setting back at once.
  int SkipUnread() const { return skipUnread; }
  void SetSkipUnread(int on) { skipUnread = on; }
  void HoldSkipUnread(int value) {
    skipUnreadSaved = skipUnread;
    skipUnread = value;
  }
  void ReleaseSkipUnread() { skipUnread = skipUnreadSaved; }
  // While Ctrl is held skip mode goes on over unread lines too.
  int CtrlHeld() const { return ctrlHeld; }
  void SetCtrlHeld(int held) { ctrlHeld = held; }

  // The fast-forwards to the next choice and to the next unread page: 0 off, 1 running, 2 ended
  // in this tick (the next tick turns 2 into 0).
  int SkipToChoice() const { return skipToChoice; }
  int SkipToUnread() const { return skipToUnread; }
  bool Running() const { return skipToChoice == 1 || skipToUnread == 1; }
  // Running or ended in this tick.
  bool Active() const { return skipToChoice != 0 || skipToUnread != 0; }
  // A start counts every page as read until the fast-forward ends.
  void StartToChoice() {
    skipToChoice = 1;
    readAll = 1;
  }
  void StartToUnread() {
    skipToUnread = 1;
    readAll = 1;
  }
  void End() {
    skipToChoice = 2;
    skipToUnread = 2;
    readAll = 0;
  }
  // Opcode 116: both off at once, not "ended".
  void Stop() {
    skipToChoice = 0;
    skipToUnread = 0;
  }
  void ClearEnded() {
    if (skipToChoice == 2)
      skipToChoice = 0;
    if (skipToUnread == 2)
      skipToUnread = 0;
  }

  // While read-all is 1 every page counts as read and the player's clicks, right button, wheel
  // and digit keys are ignored (opcodes 101 and 102, a fast-forward, a menu's return).
  int ReadAll() const { return readAll; }
  void SetReadAll(int on) { readAll = on; }
  // Opcode 118: no choice follows, so a fast-forward to one is refused.
  int NoMoreChoices() const { return noMoreChoices; }
  void SetNoMoreChoices() { noMoreChoices = 1; }
  void ForgetNoMoreChoices() { noMoreChoices = 0; }

  // A new game: skip mode and a fast-forward to a choice end; a fast-forward to unread text ends
  // with its read-all (kept, it would run on through the title with the player's input shut
  // out); choices may follow again.
  void ResetGame() {
    skipMode = 0;
    if (skipToUnread != 0) {
      skipToUnread = 0;
      readAll = 0;
    }
    skipToChoice = 0;
    ForgetNoMoreChoices();
  }

 private:
  int skipMode = 0;
  int skipUnread = 0;
  int skipUnreadSaved = 0;
  int ctrlHeld = 0;
  int skipToChoice = 0;
  int skipToUnread = 0;
  int readAll = 0;
  int noMoreChoices = 0;
};

}  // namespace quill
