// Auto mode: the page goes on by itself once it has waited a time that grows with the
// characters it gained. A menu script switches it off for its run and the return brings back
// the state it had.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

class AutoMode {
 public:
  // The flag as the button bars, the settings and the global save take it (0 off, 1 on).
  int Flag() const { return autoMode; }
  void SetFlag(int flag) { autoMode = flag; }
  bool On() const { return autoMode != 0; }
  // A waiting page is counted toward its going on only while the flag is exactly 1.
  bool Paces() const { return autoMode == 1; }
  // Milliseconds of wait per character gained (the settings' auto-mode speed).
  int WaitPerChar() const { return autoWaitPerChar; }
  void SetWaitPerChar(int ms) { autoWaitPerChar = ms; }

  // The player's switch, and the auto-mode command's, which starts from the kept state.
  void Toggle() { autoMode = 1 - autoMode; }
  void TakeKeptState() { autoMode = autoModeSaved; }
  // After a switch: an auto mode that is on is 1 and is kept as on; the time counted starts
  // again. True when it is on.
  bool Settle();
  // A menu script is called: the state is kept and auto mode is off while it runs.
  void SuspendForMenu();
  // The state is to come back after the menu (the window was shown with the kept state).
  void MarkKept() { autoSaved = 1; }
  bool Kept() const { return autoSaved == 1; }
  int KeptFlag() const { return autoModeSaved; }
  // The menu returned (or a game was reset or loaded): the kept state comes back; true when
  // one was kept.
  bool ResumeKept();
  // A game reset or loaded while a menu script ran: the kept state comes back, counted anew.
  void ResumeKeptAnew() {
    if (ResumeKept())
      RestartCount();
  }
  // The time a waiting page has been counted, and its restart.
  void Count(int ms) { autoAccumulator += ms; }
  std::int64_t Counted() const { return autoAccumulator; }
  void RestartCount() { autoAccumulator = 0; }
  // The window title: the caption, marked while auto mode is on.
  std::string Title(const std::string& caption) const;

 private:
  int autoMode = 0;
  int autoWaitPerChar = 125;
  int autoAccumulator = 0;
  int autoModeSaved = 0;
  int autoSaved = 0;
};

}  // namespace quill
