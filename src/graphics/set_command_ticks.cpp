// The passes the tick makes over the sets: an action sequence while it holds the loop, and the
// playing sets and their effects while nothing holds them.
#include "graphics/set_commands.h"

#include "script/fast_forward.h"

namespace quill {

void SetCommands::StartSequence(std::int32_t n, std::int32_t clickSkip) {
  actionSequence_.Start(parts_.draw, parts_.lzw, n, clickSkip);
  window_.stopWaitIcon();
}

bool SetCommands::StepSequence(int frameMs, bool skip) {
  const int toEnd = skip || parts_.fastForward.SkipToUnread() == 1 ? 1 : 0;
  return actionSequence_.StepActionSequence(parts_.draw, parts_.lzw, parts_.updates, playingSets_,
                                            frameMs, toEnd);
}

bool SetCommands::SetsHeld(bool choicesOpen) const {
  const CDraw& draw = parts_.draw;
  return draw.TransitionRunning() || draw.DisplayChanged() != 0 || choicesOpen ||
         draw.ScreenEffectRunning() || parts_.fastForward.SkipToUnread() != 0;
}

void SetCommands::TickSets(int frameMs, bool choicesOpen) {
  PlayingSets& sets = playingSets_;
  sets.TakeStartedSets(parts_.draw);
  if (sets.SetsPlaying() != 0 && !SetsHeld(choicesOpen) &&
      sets.TickAnimationSets(parts_.draw, parts_.lzw, parts_.updates, frameMs, window_.view()))
    window_.redraw();
  if (sets.SetEffectsActive() != 0 && !SetsHeld(choicesOpen) &&
      sets.TickSetEffects(parts_.draw, parts_.updates, frameMs, window_.view()))
    window_.redraw();
}

}  // namespace quill
