// The engine's whole-screen transitions and screen effects as the script and the tick start and
// step them: the player's switches that leave them out, the fast-forward that shows a change in
// one go, and the message window drawn over the snapshots.
#pragma once

#include <cstdint>
#include <functional>

namespace quill {

class CDraw;
class LZW;
class FastForward;
class UpdateRectQueue;
namespace platform {
class Clock;
}

// The player's two switches, as the global save and the settings pages hold them: transitions
// and screen effects left out while skipping (on from the start), or always.
struct TransitionSettings {
  int offWhileSkipping = 1;
  int off = 0;
};

class ScreenTransitions {
 public:
  // What of the message window the transitions need, from the engine above: the page drawn
  // again over the window as the steps start, the window drawn over the new screen's snapshot,
  // whether the window's own skip flag is up, and the window's transparency byte as the player
  // has it now, which the pictures of a staged change take.
  struct Window {
    std::function<void()> redrawPage;
    std::function<void()> drawOverSnapshot;
    std::function<bool()> skipping;
    std::function<std::uint8_t()> transparency;
  };

  ScreenTransitions(CDraw& draw, LZW& lzw, platform::Clock& clock, UpdateRectQueue& updates,
                    const FastForward& fastForward, Window window);

  TransitionSettings& Settings() { return settings_; }
  // The settings leave transitions and screen effects out now (skip mode and its switch, or
  // the switch that leaves them out always).
  bool EffectsOff() const;

  // Arms the steps of code over the snapshots taken; the divisor shortens them.
  void StartTransition(int code, int divisor);
  // Takes the snapshots of the screen before and after the staged changes, the window over the
  // new one; applySetChanges 1 lets changed sets show their new state.
  void BeginScreenTransition(int applySetChanges);
  // Stores code in the sentinel set, takes the snapshots and starts it, also during a
  // fast-forward; the Start form leaves the change staged while a fast-forward runs.
  void RunScreenTransition(int code, int applySetChanges, int divisor = 1);
  void StartScreenTransition(int code, int applySetChanges);
  // The transition of code over the area of the sets' staged change alone, the window drawn
  // over its snapshot.
  void RunSetTransition(int code, int divisor);
  // The tick's step of the running transition, and of a running screen effect; a fast-forward
  // cancels them. A step drawn is queued.
  void TickTransition();
  void TickScreenEffect();

 private:
  CDraw& draw_;
  LZW& lzw_;
  platform::Clock& clock_;
  UpdateRectQueue& updates_;
  const FastForward& fastForward_;
  Window window_;
  TransitionSettings settings_;
};

}  // namespace quill
