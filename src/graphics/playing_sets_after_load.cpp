// The sets of a loaded display list brought back to life: each sprite takes its picture from the
// cache again, and a set that was animating plays again from its start.
#include "archive/lzw.h"
#include "graphics/playing_sets.h"

namespace quill {

void PlayingSets::RestartAfterLoad(CDraw& draw, LZW& lzw) {
  StopEffects();
  draw.ReattachSpritePictures(lzw, [&](AnimationSet& s) {
    if (s.animatedFlag == 1) {
      MarkPlaying();
      s.playback.Reset();
      s.previouslyAnimatedFlag = 0;
      StartSetPlayback(draw, lzw, s);
    }
    if (s.effectCode != -1)
      MarkEffectsActive();
  });
}

}  // namespace quill
