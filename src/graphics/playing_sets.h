// What the tick steps of the animation sets: whether sets play (and the value a suspension
// keeps for the resume), whether any set has an effect, and the effects' start and end.
#pragma once

#include <cstdint>

#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {

class LZW;

class PlayingSets {
 public:
  // The effect code that ends a set's effect.
  static constexpr std::int32_t kEffectOff = 115;

  int SetsPlaying() const { return setsPlaying; }
  int SetsPlayingSaved() const { return setsPlayingSaved; }
  int SetEffectsActive() const { return setEffectsActive; }

  // Restarts a set's frame programs after a state selection; sets play once it plays a clip.
  void StartSetPlayback(CDraw& draw, LZW& lzw, AnimationSet& set);
  // Sets play (a shown clip state, a set put back from a saved game).
  void MarkPlaying() { setsPlaying = 1; }
  // A set put back from a saved game has an effect.
  void MarkEffectsActive() { setEffectsActive = 1; }
  // A loaded display list: every sprite takes its picture from the cache again, with its set's
  // blend mode; a set that was animating plays again from its start, one with an effect marks
  // the effects active (graphics/playing_sets_after_load.cpp).
  void RestartAfterLoad(CDraw& draw, LZW& lzw);
  // Takes over the renderer's note that a state selection started a clip.
  void TakeStartedSets(CDraw& draw);
  // One step of the playing sets by ms; the saved value follows. True when a changed picture
  // met the message window.
  bool TickAnimationSets(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, int ms,
                         const CDraw::WindowView& window);
  // One step of the set effects by ms; true when one met the message window.
  bool TickSetEffects(CDraw& draw, UpdateRectQueue& queue, int ms, const CDraw::WindowView& window);
  // A menu script's snapshot holds the playing sets; the resume lets them go on as they were.
  void Suspend();
  void Resume() { setsPlaying = setsPlayingSaved; }
  // Nothing plays and no effect steps (a whole-screen change took the sets off).
  void StopAll();
  // A new game: nothing plays, nothing kept for a resume.
  void StopPlaying();
  void StopEffects() { setEffectsActive = 0; }

  // Gives the set the effect code with its amplitude and interval; another motion starts
  // from the set's place, not from where the last one left it.
  void SetSetEffect(CDraw& draw, UpdateRectQueue& queue, AnimationSet& set, std::int32_t code,
                    std::int32_t amplitude, std::int32_t interval);
  // Ends the set's effect, its sprite back at its placement.
  void EndSetEffect(CDraw& draw, UpdateRectQueue& queue, AnimationSet& set);

 private:
  int setsPlaying = 0;
  int setsPlayingSaved = 0;
  int setEffectsActive = 0;
};

}  // namespace quill
