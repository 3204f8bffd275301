// The value types of the renderer's transitions: the geometry of the blit in progress, an
// effect's pace, the state of the timed zoom and the stamps, and of the running steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/c_picture.h"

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

// The transition's area inside the screen, and the first back-buffer and newScreen bytes of its
// bottom row.
struct TransitionArea {
  int left = 0;
  int width = 0;
  int height = 0;
  std::size_t backStart = 0;
  std::size_t newStart = 0;
  std::size_t newStride = 0;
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

// The timed zoom (code 2000) and the stamps (code 2001): the zoom's two points and scale, and
// the stamps' own copy of the tile, its number, the grid's positions and its groups.
struct ZoomStampState {
  int zoomRunning = 0;
  ZoomFocus zoomFocusIn;
  ZoomFocus zoomFocusOut;
  double zoomMinScale = 1.0;
  double zoomScaleStep = 0.0;
  double zoomScale = 1.0;
  int stampRunning = 0;
  PicturePtr stampPicture;
  int stampPictureNumber = -1;
  std::vector<std::pair<int, int>> stampPositions;
  std::vector<int> stampGroups;
};

// The state of the running transition's steps: the set it changes and how, the two snapshots,
// the code and pace of its steps, the rule picture and the timed zoom's and the stamps' state.
struct TransitionState {
  int transitionSetIndex = -1;
  int setTransitionKind = -1;
  // The screen before and after the change, at their screen positions.
  PicturePtr newScreen;
  PicturePtr oldScreen;
  // The code the running steps draw, fixed when they were armed.
  int transitionCode = 0;
  int stepIndex = 0;
  int stepCount = 0;
  int stepInterval = 0;
  std::uint32_t tickNow = 0;
  std::uint32_t tickLast = 0;
  int tickElapsed = 0;
  int usedRotations[9] = {};
  int snapshotsFresh = 0;
  PicturePtr maskPicture;  // the rule picture of the running rule transition
  ZoomStampState zoomStamp;
};

// The lowest and highest rule value of every run of 32 pixels of a rule picture's rows.
struct RuleRunIndex {
  std::vector<std::uint8_t> low;
  std::vector<std::uint8_t> high;
  const CPicture* of = nullptr;
};

}  // namespace quill
