// The playing sets and the set effects as the tick steps them.
#include "graphics/playing_sets.h"

#include "archive/lzw.h"

namespace quill {

void PlayingSets::StartSetPlayback(CDraw& draw, LZW& lzw, AnimationSet& set) {
  draw.StartSetPlayback(lzw, set, setsPlaying);
}

void PlayingSets::TakeStartedSets(CDraw& draw) {
  // Only ever raises the flag: without a new start, sets already playing go on.
  if (draw.TakeSetsStarted())
    setsPlaying = 1;
}

bool PlayingSets::TickAnimationSets(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, int ms,
                                    const CDraw::WindowView& window) {
  bool windowMet = false;
  // The saved value is overwritten too, so a tick between Suspend and Resume would replace what
  // Suspend kept.
  setsPlaying = setsPlayingSaved = draw.TickAnimationSets(lzw, queue, ms, window, windowMet);
  return windowMet;
}

bool PlayingSets::TickSetEffects(CDraw& draw, UpdateRectQueue& queue, int ms,
                                 const CDraw::WindowView& window) {
  bool windowMet = false;
  setEffectsActive = draw.TickSetEffects(queue, ms, window, windowMet);
  return windowMet;
}

void PlayingSets::Suspend() {
  // Saved before it is cleared; a second Suspend without a Resume between would save 0.
  setsPlayingSaved = setsPlaying;
  setsPlaying = 0;
}

void PlayingSets::StopAll() {
  // The saved value is left alone, unlike in StopPlaying, so a later Resume can still bring it
  // back.
  setEffectsActive = 0;
  setsPlaying = 0;
}

void PlayingSets::StopPlaying() {
  setsPlayingSaved = 0;
  setsPlaying = 0;
}

void PlayingSets::SetSetEffect(CDraw& draw, UpdateRectQueue& queue, AnimationSet& set,
                               std::int32_t code, std::int32_t amplitude, std::int32_t interval) {
  // The same code again keeps phase and elapsed time, so a new amplitude or interval takes over
  // mid-motion.
  if (set.effectCode != code) {
    draw.PutSetBackFromEffect(queue, set);
    set.effectPhase = 0;
    set.effectElapsed = 0;
  }
  set.effectCode = code;
  set.effectAmplitude = amplitude;
  set.effectInterval = interval;
  setEffectsActive = 1;
}

void PlayingSets::EndSetEffect(CDraw& draw, UpdateRectQueue& queue, AnimationSet& set) {
  // Put back first, while the set still holds its effect's values. setEffectsActive stays, as
  // other sets may have effects; the next TickSetEffects renews it.
  draw.PutSetBackFromEffect(queue, set);
  set.ClearEffect();
}

}  // namespace quill
