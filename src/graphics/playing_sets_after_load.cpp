// The sets of a loaded display list brought back to life: each sprite takes its picture from the
// cache again, and a set that was animating plays again from its start.
#include <vector>

#include "archive/lzw.h"
#include "graphics/playing_sets.h"

namespace quill {

void PlayingSets::RestartAfterLoad(CDraw& draw, LZW& lzw) {
  StopEffects();
  // The walk visits the entries present when it began: starting a set's playback adds frame
  // sprites, which already carry their pictures.
  std::vector<SpriteRecord*> walked;
  for (int layer = 0; layer < draw.LayerCount(); ++layer) {
    const auto [first, last] = draw.displayList.equal_range(layer);
    for (auto it = first; it != last; ++it)
      walked.push_back(&it->second);
  }
  for (SpriteRecord* r : walked) {
    AnimationSet* s = r->owner >= 0 ? draw.OwnerSet(r->owner) : nullptr;
    if (s != nullptr) {
      if (s->animatedFlag == 1) {
        MarkPlaying();
        s->playback.Reset();
        s->previouslyAnimatedFlag = 0;
        StartSetPlayback(draw, lzw, *s);
      }
      if (s->effectCode != -1)
        MarkEffectsActive();
    }
    r->picture = lzw.GetCachedPicture(r->pictureNumber);
    if (s != nullptr && r->picture) {
      const auto mode = s->placementBlendModes.find(s->placement);
      r->picture->compositeMode = mode == s->placementBlendModes.end() ? 0 : mode->second;
    }
  }
}

}  // namespace quill
