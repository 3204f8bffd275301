// The picture cache and the seen-picture flags. Pictures are shared: the cache and every
// holder keep a reference, so releasing a slot never leaves a holder with a dead picture.
#include <algorithm>

#include "archive/lzw.h"
#include "graphics/c_picture.h"

namespace quill {

std::shared_ptr<CPicture> LZW::DecodeWorkBuffer(int n, int number) {
  if (images_ == nullptr || messageBox_ == nullptr)
    return nullptr;
  return DecodePicture(std::span(unpackedBuffer).first(static_cast<std::size_t>(n)), number,
                       *images_, *messageBox_);
}

// Returns 1 only for a picture decoded by this call. A cache hit and a failure both give 0, so a
// caller that must know whether the picture is there has to look in the cache.
int LZW::LoadPicture(int n, int x, int y) {
  // A picture the player is shown is seen, whether it is decoded now or was in the cache
  // (the global save read at start-up replaces flags that decoding set before it).
  const auto markSeen = [&] {
    if (n >= 0 && n < seenFlagCount)
      PictureSeenFlags[n] = 1;
  };
  if (const auto slot = pictureCache.find(n);
      slot != pictureCache.end() && slot->second && slot->second->number != -1) {
    // The cached picture is shared, so placing it moves it for every holder.
    slot->second->PlaceAt(x, y);
    ++slot->second->refCount;
    markSeen();
    return 0;
  }
  if (n < 0 || n >= EntryCount('b'))
    return 0;
  const ArchiveMap* entry = &Entries('b')[static_cast<std::size_t>(n)];
  if (patchLoaded == 1) {
    // The last patch entry for the picture wins.
    for (const ArchiveMap& patch : Entries('0')) {
      if (patch.TargetLetter() == 'b' && patch.targetNumber == n)
        entry = &patch;
    }
  }
  const int length = ReadEntry(*entry, kGroupPictures, 1);
  if (length < 0) {
    FreeWorkBuffers();
    return 0;
  }
  // The flag is set once the entry is read, before decoding, so a picture that then fails to
  // decode still counts as seen.
  markSeen();
  // Decoding reads the unpacked bytes from the work buffer, so it has to come before the buffers
  // are freed.
  std::shared_ptr<CPicture> picture = DecodeWorkBuffer(length, n);
  FreeWorkBuffers();
  if (!picture)
    return 0;
  picture->PlaceAt(x, y);
  picture->refCount = 1;
  pictureCache[n] = std::move(picture);
  return 1;
}

std::shared_ptr<CPicture> LZW::GetCachedPicture(int n) {
  // Indexing adds an empty slot for a number not in the map. CachedPicture looks up without adding
  // one, and code that walks the cache has to expect null slots.
  return pictureCache[n];
}

void LZW::SetCachedPicture(int n, std::shared_ptr<CPicture> picture) {
  pictureCache[n] = std::move(picture);
}

std::shared_ptr<CPicture> LZW::CachedPicture(int n) const {
  const auto slot = pictureCache.find(n);
  return slot == pictureCache.end() ? nullptr : slot->second;
}

// The pointers hold no reference: they last only as long as the cache or another holder keeps the
// pictures.
std::vector<const CPicture*> LZW::CachedPictures() const {
  std::vector<const CPicture*> pictures;
  for (const auto& [number, picture] : pictureCache) {
    if (number >= 0 && picture)
      pictures.push_back(picture.get());
  }
  return pictures;
}

void LZW::RestoreCachedPicture(int n, int x, int y, int refCount) {
  LoadPicture(n, x, y);
  // The count is overwritten because LoadPicture has already changed it: a cached picture with 3
  // uses goes to 4 there, then to the given count, say 2.
  if (const std::shared_ptr<CPicture> picture = CachedPicture(n))
    picture->refCount = refCount;
}

// Empties the slot whatever refCount says; the next LoadPicture of n decodes afresh, while earlier
// holders keep the old object.
void LZW::ReleasePicture(int n) {
  if (const auto slot = pictureCache.find(n); slot != pictureCache.end())
    slot->second.reset();
}

void LZW::ReleasePictureIfUnheld(int n) {
  // A use count of 1 means the cache holds the only reference. This is the pointer's own count,
  // not refCount, which is not consulted here.
  if (const auto slot = pictureCache.find(n);
      slot != pictureCache.end() && slot->second && slot->second.use_count() == 1)
    slot->second.reset();
}

void LZW::ReleaseCachedPictures() {
  for (auto& [number, picture] : pictureCache)
    picture.reset();
}

int LZW::PictureSeenFlag(int n) const {
  const auto flag = PictureSeenFlags.find(n);
  return flag == PictureSeenFlags.end() ? 0 : flag->second;
}

std::shared_ptr<CAnimation> LZW::CachedAnimation(int n) const {
  const auto slot = animationCache.find(n);
  return slot == animationCache.end() ? nullptr : slot->second;
}

void LZW::ReleaseAnimation(int n) {
  if (const auto slot = animationCache.find(n); slot != animationCache.end())
    slot->second.reset();
}

// The picture goes to the caller alone: it enters no cache, sets no seen flag and is decoded under
// number -1. Patch entries are not searched for it.
std::shared_ptr<CPicture> LZW::LoadUncachedPicture(char letter, int k) {
  if (k < 0 || k >= EntryCount(letter))
    return nullptr;
  const int length = ReadEntry(Entries(letter)[static_cast<std::size_t>(k)], kGroupPictures, 1);
  std::shared_ptr<CPicture> picture = length < 0 ? nullptr : DecodeWorkBuffer(length, -1);
  FreeWorkBuffers();
  return picture;
}

std::shared_ptr<CPicture> LZW::LoadIndexPicture(int k) {
  return LoadUncachedPicture('o', k);
}

std::shared_ptr<CPicture> LZW::LoadRulePicture(int k) {
  return LoadUncachedPicture('n', k);
}

}  // namespace quill
