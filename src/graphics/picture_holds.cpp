/*
 * Takes a snapshot of reference counts and writes it back later. Pictures are held weakly, so the
 * snapshot keeps none alive; animation sets are matched by position, so their order must not
 * change between the two calls.
 */
#include "graphics/picture_holds.h"

#include "animation/animation_set.h"
#include "archive/lzw.h"
#include "graphics/c_picture.h"

namespace quill {

PictureHolds PictureHolds::Of(const LZW& lzw,
                              const std::vector<std::unique_ptr<AnimationSet>>& sets) {
  PictureHolds holds;
  for (const CPicture* p : lzw.CachedPictures()) {
    if (std::shared_ptr<CPicture> cached = lzw.CachedPicture(p->number); cached.get() == p)
      holds.counts_.emplace_back(cached, p->refCount);
  }
  for (const std::unique_ptr<AnimationSet>& set : sets)
    holds.uses_.push_back(set->pictureUseCounts);
  return holds;
}

void PictureHolds::PutBack(const LZW& lzw,
                           const std::vector<std::unique_ptr<AnimationSet>>& sets) const {
  for (const auto& [held, count] : counts_) {
    const std::shared_ptr<CPicture> picture = held.lock();
    // The number may meanwhile belong to a newly loaded picture, so the object itself is compared.
    if (picture && lzw.CachedPicture(picture->number) == picture)
      picture->refCount = count;
  }
  for (std::size_t i = 0; i < sets.size() && i < uses_.size(); ++i)
    sets[i]->pictureUseCounts = uses_[i];
}

}  // namespace quill
