// Start-up of the renderer's animation data: the clips and the sets built from the archive.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

// Sets keep raw pointers to these clips, so rebuilding the list alone leaves existing sets
// dangling; BuildAnimationSets rebuilds both.
void CDraw::BuildAnimationDataList(LZW& lzw) {
  const int clipCount = lzw.EntryCount('p');
  animations_.clips.clear();
  for (int i = 0; i < clipCount; ++i) {
    auto clip = std::make_unique<AnimationData>();
    lzw.ReadAnimationData(*clip, i);
    animations_.clips.push_back(std::move(clip));
  }
}

void CDraw::BuildAnimationSets(LZW& lzw) {
  BuildAnimationDataList(lzw);
  const int count = lzw.EntryCount('f');
  animations_.sets.clear();
  for (int i = 0; i < count; ++i) {
    auto set = std::make_unique<AnimationSet>();
    set->Reset();
    lzw.ReadAnimationSet(*set, i);
    for (const int c : set->clipNumbers) {
      // An unknown number still adds an entry, keeping clips in step with clipNumbers: with 3
      // clips loaded, numbers {2, 3, -1} give clip 2, then missingClip twice.
      const bool known = c >= 0 && c < static_cast<int>(animations_.clips.size());
      set->clips.push_back(known ? animations_.clips[static_cast<std::size_t>(c)].get()
                                 : &animations_.missingClip);
    }
    animations_.sets.push_back(std::move(set));
  }
  auto sentinel = std::make_unique<AnimationSet>();
  sentinel->Reset();
  sentinel->number = AnimationSet::kSentinelNumber;
  sentinel->placementPositions[0] = {0, 0};
  // The loop added one set per entry, so count is the sentinel's index: 5 sets fill 0 to 4 and it
  // lands at 5.
  animations_.screenSetIndex = count;
  animations_.sets.push_back(std::move(sentinel));
}

// Null for an owner outside the list; the negative test must precede the unsigned cast.
AnimationSet* CDraw::OwnerSet(int owner) {
  if (owner < 0 || static_cast<std::size_t>(owner) >= animations_.sets.size())
    return nullptr;
  return animations_.sets[static_cast<std::size_t>(owner)].get();
}

// The set stays in the list, so other owners' indices hold; a null lzw skips only the picture
// release.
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
