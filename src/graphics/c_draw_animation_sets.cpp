// Start-up of the renderer's animation data: the clips and the sets built from the archive.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

void CDraw::BuildAnimationDataList(LZW& lzw) {
  const int clipCount = lzw.EntryCount('p');
  animationClips.clear();
  for (int i = 0; i < clipCount; ++i) {
    auto clip = std::make_unique<AnimationData>();
    lzw.ReadAnimationData(*clip, i);
    animationClips.push_back(std::move(clip));
  }
}

void CDraw::BuildAnimationSets(LZW& lzw) {
  BuildAnimationDataList(lzw);
  const int count = lzw.EntryCount('f');
  animationSets.clear();
  for (int i = 0; i < count; ++i) {
    auto set = std::make_unique<AnimationSet>();
    set->Reset();
    lzw.ReadAnimationSet(*set, i);
    for (const int c : set->clipNumbers) {
      const bool known = c >= 0 && c < static_cast<int>(animationClips.size());
      set->clips.push_back(known ? animationClips[static_cast<std::size_t>(c)].get()
                                 : &missingClip);
    }
    animationSets.push_back(std::move(set));
  }
  auto sentinel = std::make_unique<AnimationSet>();
  sentinel->Reset();
  sentinel->number = AnimationSet::kSentinelNumber;
  sentinel->placementPositions[0] = {0, 0};
  screenSetIndex = count;
  animationSets.push_back(std::move(sentinel));
}

AnimationSet* CDraw::OwnerSet(int owner) {
  if (owner < 0 || static_cast<std::size_t>(owner) >= animationSets.size())
    return nullptr;
  return animationSets[static_cast<std::size_t>(owner)].get();
}

void CDraw::ReleaseAnimationSet(int set, LZW* lzw) {
  AnimationSet* s = OwnerSet(set);
  if (s == nullptr)
    return;
  s->shownFlag = 0;
  if (lzw != nullptr)
    lzw->ReleaseAnimationSetPictures(*s);
  s->ResetState();
}

}  // namespace quill
