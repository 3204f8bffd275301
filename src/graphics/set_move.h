// A set's glide from one placement to another: the one set that moves and its sprite as last
// put, stepped by the tick while it holds the script, and finished at once by the player's input
// when its move mode allows it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "graphics/c_draw.h"
#include "graphics/sprite_record.h"
#include "graphics/update_rect_queue.h"

namespace quill {

class LZW;

class SetMove {
 public:
  // A move draws with the renderer, its pictures and the frame's update queue; redrawWindow
  // draws the message window again over the picture when a finished move asks for it.
  SetMove(CDraw& draw, LZW& lzw, UpdateRectQueue& updateRects, std::function<void()> redrawWindow)
      : draw_(draw), lzw_(lzw), updateRects_(updateRects), redrawWindow_(std::move(redrawWindow)) {}

  // A move holds the script.
  bool Active() const { return setMoveActive != 0; }
  // A move runs that the player's input may finish (move mode 1).
  bool MayBeFinished() const;
  // Starts set s gliding in state from placement `from` to `to` over ms; moveMode 2 runs to
  // its end, 1 may be finished by the player's input.
  void StartSetMove(std::int32_t s, AnimationSet& set, std::int32_t moveMode, std::int32_t state,
                    std::int32_t from, std::int32_t to, std::int32_t ms);
  // Skipped text shows no move: the set stands at its target, put for the end of the skip.
  void PlaceAtTarget(std::int32_t s, AnimationSet& set, std::int32_t moveMode, std::int32_t state,
                     std::int32_t to);
  // One step of the running move by frameMs.
  void StepSetMove(int frameMs);
  // Ends the running move at its target at once, the message window drawn over it.
  void FinishSetMove();
  // No move runs.
  void Reset();

 private:
  void MoveSetSprite(bool finish, int frameMs);
  // A set that plays a clip as it starts to glide takes its frames off where the glide begins.
  void LeaveFrames(const AnimationSet& set);
  // A set that plays a clip at the glide's end starts its frames again at the placement it
  // reached.
  void PlayAgain(AnimationSet& set);

  CDraw& draw_;
  LZW& lzw_;
  UpdateRectQueue& updateRects_;
  std::function<void()> redrawWindow_;

  int setMoveActive = 0;
  int movingSetIndex = -1;
  SpriteRecord movingSetSprite;
};

}  // namespace quill
