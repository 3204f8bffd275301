// The page moved on: past a waiting page (skip mode, a click, the Home key) with the voice and
// the movie that go with it, cleared, stepped while it waits for a click (the deferred voice,
// auto mode, the wait icon); skip mode entered and left with the window's skip and its icon; a
// fast-forward ended with the screen and the window put back at once.
#pragma once

#include <string>

#include "script/executive_mode.h"

namespace quill {

namespace platform {
class Window;
}

class CDraw;
class CTextWin;
class FastForward;
class LZW;
class MoviePlayer;
class ReadMarks;
class ScreenTransitions;
class SetMove;
class Sound;
class TextWindowScreen;
class UpdateRectQueue;

class PageFlow {
 public:
  struct Parts {
    TextWindowScreen& screen;
    CTextWin& textWin;
    CDraw& draw;
    LZW& lzw;
    UpdateRectQueue& updates;
    Sound& sound;
    MoviePlayer& moviePlayer;
    FastForward& fastForward;
    ReadMarks& readMarks;
    ScreenTransitions& transitions;
    SetMove& setMove;
  };
  explicit PageFlow(Parts parts) : p_(parts) {}

  // Skip mode, a click or the Home key goes past a waiting page: a set move that may end is
  // finished instead; auto mode's count starts again, and only in the normal mode the voice and
  // a movie stop and the page advances.
  void SkipPage(ExecutiveMode mode);
  // Past the waiting page; a voice left for a cleared page goes with it.
  void AdvancePage();
  // A new page (opcode 13), with the voice left for the old one dropped.
  void ClearPage();
  // One step while the page waits for a click, the pass's elapsed milliseconds: the deferred
  // voice starts, auto mode goes past the page when its time is up (not while a choice list
  // waits), or the wait icon steps while no voice plays; a bar's button left pressed is let go.
  void StepClickWait(int frameMs, ExecutiveMode mode);

  // Skip mode starts on a read line (or while unread text may be skipped) and stops the wait
  // icon; it ends with the window's icon taken again from the cache.
  void StartSkip();
  void EndSkip();
  // Ends a fast-forward and puts the screen and the message window back at once.
  void EndFastForward();
  // Auto mode settled after a switch (skip mode ends while it is on) and the window's title
  // telling it; no window, no title.
  void UpdateCaption(platform::Window* window, const std::string& caption);

 private:
  Parts p_;
};

}  // namespace quill
