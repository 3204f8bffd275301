// The steps of the set commands and of the tick on the animation sets: a set hidden or shown with
// its change revealed by its own transition, a whole-screen one, or staged for a later one; a set
// moved; an action sequence started and stepped; the playing sets and their effects stepped.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "graphics/action_sequence.h"
#include "graphics/c_draw.h"
#include "graphics/playing_sets.h"
#include "graphics/screen_transitions.h"
#include "graphics/set_move.h"
#include "graphics/sprite_record.h"
#include "graphics/update_rect_queue.h"

namespace quill {

class FastForward;
class LZW;

class SetCommands {
 public:
  // The parts the steps draw with, start transitions and moves on, and step.
  struct Parts {
    CDraw& draw;
    LZW& lzw;
    UpdateRectQueue& updates;
    ScreenTransitions& transitions;
    const FastForward& fastForward;
  };
  // What of the message window the steps need, from the engine above: its area and transparency
  // as the sets meet it, the window drawn again over a change under it, and its click-wait icon
  // taken off.
  struct Window {
    std::function<CDraw::WindowView()> view;
    std::function<void()> redraw;
    std::function<void()> stopWaitIcon;
  };

  // The transition code that stages a change for a later transition.
  static constexpr std::int32_t kNoTransition = 9999;
  // The state the script reads of a set that is not on screen.
  static constexpr std::int32_t kStateOffScreen = 9999;

  SetCommands(Parts parts, Window window)
      : parts_(parts),
        window_(std::move(window)),
        setMove_(parts.draw, parts.lzw, parts.updates, window_.redraw) {}

  // The sets that play, the running action sequence and the set that moves, which the steps own.
  PlayingSets& Playing() { return playingSets_; }
  const PlayingSets& Playing() const { return playingSets_; }
  ActionSequence& Sequence() { return actionSequence_; }
  SetMove& Moves() { return setMove_; }
  const SetMove& Moves() const { return setMove_; }

  // The set a script line names; none for a negative number, the sentinel and beyond.
  AnimationSet* ScriptSet(std::int32_t s);
  // The set's state as the script reads it.
  static std::int32_t ScriptState(const AnimationSet& set);

  // Takes the set off the screen with transition code (kNoTransition: staged) and divisor.
  void HideSet(AnimationSet& set, std::int32_t code, std::int32_t divisor);
  // Shows the set in state (a state the set lacks leaves its selection as it was) at placement,
  // with transition code and divisor.
  void ShowSet(AnimationSet& set, std::int32_t state, std::int32_t placement, std::int32_t code,
               std::int32_t divisor);
  // Glides set s in state from placement `from` to `to` over ms (moveMode 2 runs to its end, 1
  // may be finished by the player's input); skipped text puts it at its target at once.
  void MoveSet(std::int32_t s, AnimationSet& set, std::int32_t moveMode, std::int32_t state,
               std::int32_t from, std::int32_t to, std::int32_t ms);

  // Starts action sequence n (clickSkip 1: a press runs it to its end); the wait icon goes.
  void StartSequence(std::int32_t n, std::int32_t clickSkip);
  // One pass of the running sequence by frameMs; a skip or a skip to unread text runs it to its
  // end. True when it ended.
  bool StepSequence(int frameMs, bool skip);

  // The tick's step of the playing sets and of their effects by frameMs; they hold still while
  // the screen changes, a choice list is open or text is skipped to unread lines.
  void TickSets(int frameMs, bool choicesOpen);

 private:
  // The two forms of putting the set's sprite for event in stage: drawn at the end of the
  // fast-forward, or listed with its picture for the next transition.
  SpriteRecord PutSetDeferred(AnimationSet& set, int event, int stage);
  SpriteRecord PutSetStaged(AnimationSet& set, int event, int stage);
  // The revealing tail of hide (event 0) and show (event 1).
  void RevealSetChange(AnimationSet& set, int event, int stage, int divisor);
  // The set's sprite put at (x, y) and every staged change shown by a whole-screen transition.
  void ShowSetWithTransition(AnimationSet& set, int x, int y, int stage, int divisor);
  bool SetsHeld(bool choicesOpen) const;

  Parts parts_;
  Window window_;
  PlayingSets playingSets_;
  ActionSequence actionSequence_;
  SetMove setMove_;
};

}  // namespace quill
