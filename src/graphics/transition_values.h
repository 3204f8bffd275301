// The value types of the renderer's transitions: the geometry of the blit in progress, an
// effect's pace and the timed zoom's focus.
#pragma once

namespace quill {

// The geometry of the blit in progress: which picture rows (from the bottom) and columns are
// visible, and the offsets and skips that walk source and destination in step.
struct TransitionClip {
  int destRowSkip = 0;  // bytes added to the destination after each row
  int destStart = 0;    // byte offset of the first destination pixel
  int sourceStart = 0;  // byte offset of the first colour (and alpha) byte
  int flagStart = 0;    // index of the first flag-plane pixel
  int columnEnd = 0;
  int rowEnd = 0;
  int rowStart = 0;
  int columnStart = 0;
  int sourceRowSkip = 0;  // bytes added to the colour and alpha planes after each row
  int flagRowSkip = 0;    // pixels added to the flag planes after each row
  int progress = 0;       // used by the transitions that walk the screen in phases

  void Clear() { *this = TransitionClip{}; }
};

// Steps and interval of an effect the renderer draws.
struct TransitionTiming {
  int steps = 0;
  int interval = 0;
};

// What the player's settings make of a transition: the new screen at once (with the message
// window redrawn over it), or the steps a skipping page takes.
struct TransitionPace {
  bool atOnce = false;
  bool skipping = false;
};

// The zoom's focus kept as (screen right − x, y) of the point the command names.
struct ZoomFocus {
  int fromRight = 0;
  int y = 0;
};

}  // namespace quill
