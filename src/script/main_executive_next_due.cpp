// When the engine next has something to do, read from what the last pass left: the game loop
// gives up the processor until then, or until a message comes. Each part reports its own next
// time; here they are combined in the order the tick runs them.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {
namespace {

// Gathers the earliest of the times things come due; a report of -1 means nothing due.
class Earliest {
 public:
  void In(std::int64_t ms) {
    if (ms >= 0)
      ms_ = std::min<std::int64_t>(ms_, std::max<std::int64_t>(ms, 1));
  }
  std::uint32_t Ms() const { return static_cast<std::uint32_t>(ms_); }

 private:
  std::int64_t ms_ = MainExecutive::kOnlyMessagesDue;
};

}  // namespace

std::uint32_t MainExecutive::NextDueMs() {
  if (startup.Running() == 0)
    return kOnlyMessagesDue;
  if (parkedChoiceWindows.RestorePending() || pictureList.WriteBackDue())
    return 0;
  Earliest due;
  // Changed read marks are written a minute after the last write (at the tick's start).
  due.In(globalSave.MsToReadMarkWrite());
  // Sets and their effects move on with elapsed time: at the next step of the tick count.
  if (setCommands.Playing().SetsPlaying() != 0 || setCommands.Playing().SetEffectsActive() != 0 ||
      draw.SetsStarted() != 0)
    due.In(1);
  due.In(sound.MsToNextUpdate());
  // What holds the script, in the tick's order.
  if (sound.MusicFileFading() || moviePlayer.Playing() || setCommands.Moves().Active()) {
    due.In(1);
    return due.Ms();
  }
  if (wait.Active()) {
    due.In(wait.RemainingMs());
    return due.Ms();
  }
  if (draw.ScreenEffectRunning() || draw.TransitionRunning() || sound.NoDuckingVoiceHolds()) {
    due.In(1);
    return due.Ms();
  }
  if (draw.PictureAnimationsActive())
    due.In(draw.MsToNextPictureAnimationFrame(lzw));
  if (inputJumps.Waiting()) {
    if (inputJumps.Timed())
      due.In(1);
    return due.Ms();
  }
  if (clickableMaps.MapOpen() != 0)
    return due.Ms();
  // The script step: a line to fetch or to run goes on at once.
  if (operands.endOfLine != 0 || cursor.HasFetchedLine() || fastForward.Active() ||
      fastForward.SkipMode() != 0 || choiceList.IsOpen())
    return 0;
  CTextWin& w = textWin;
  if (textWin.WaitsForClick()) {
    if (w.Skipping() || sound.VoiceDeferred())
      return 0;
    if (w.AutoAdvance().Paces())
      due.In(sound.VoiceAwaited() ? 1 : w.AutoWaitLeftMs() + 1);
    if (w.WaitIconSteps())
      due.In(w.WaitIcon()->MsToNextFrame());
    return due.Ms();
  }
  // A message line typed at a pace: its next character.
  if (cursor.DecodeLine().At(0) == 'S') {
    const int next = w.MsToNextCharacter();
    if (next > 0) {
      due.In(next);
      return due.Ms();
    }
  }
  return 0;
}

}  // namespace quill
