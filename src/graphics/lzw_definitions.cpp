// The readers of the definition entries: clips, picture sequences, animation sets, action
// sequences, part sets and clickable maps, and the release of an animation set's pictures.
#include <vector>

#include "animation/animation_data.h"
#include "animation/animation_set.h"
#include "animation/animation_timeline.h"
#include "animation/c_animation.h"
#include "animation/part_set.h"
#include "archive/lzw.h"
#include "graphics/c_picture.h"
#include "graphics/gg_clickable_map.h"

namespace quill {

void LZW::ReadAnimationData(AnimationData& clip, int n) {
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('p', n, bytes) != 0)
    clip.Read(bytes);
}

int LZW::LoadAnimation(int n, int x, int y) {
  if (const auto slot = animationCache.find(n);
      slot != animationCache.end() && slot->second && slot->second->number != -1) {
    slot->second->x = x;
    slot->second->y = y;
    return 0;
  }
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('c', n, bytes) == 0)
    return 0;
  auto sequence = std::make_shared<CAnimation>();
  sequence->number = n;
  sequence->x = x;
  sequence->y = y;
  sequence->ReadFrames(bytes);
  // A sequence without a frame has nothing to show or time.
  if (sequence->frames.empty())
    return 0;
  for (const AnimationFrame& f : sequence->frames)
    LoadPicture(f.picture, x, y);
  // A first picture that could not be loaded gives the sequence no size.
  if (const auto first = pictureCache.find(sequence->frames[0].picture);
      first != pictureCache.end() && first->second) {
    sequence->height = first->second->height;
    sequence->width = first->second->width;
  }
  sequence->Rewind();
  animationCache[n] = std::move(sequence);
  FreeWorkBuffers();
  return 1;
}

void LZW::ReadAnimationSet(AnimationSet& set, int n) {
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('f', n, bytes) != 0)
    set.Read(n, bytes);
}

void LZW::LoadAnimationDefinition(int n, AnimationTimeline& sequence) {
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('m', n, bytes) == 0)
    return;
  sequence.entryBuffer.Clear();
  if (!sequence.entryBuffer.Append(bytes.data(), bytes.size()))
    return;
  sequence.Read();
  sequence.entryBuffer.Clear();
  FreeWorkBuffers();
}

int LZW::LoadPartSet(int n, int loadArgument, PartSet& partSet) {
  partSet.number = n;
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('d', n, bytes) == 0)
    return 0;
  partSet.Read(bytes);
  partSet.loadArgument = loadArgument;
  for (const PartSetRecord& r : partSet.records) {
    for (std::size_t i = 0; i < r.group1Pictures.size(); ++i)
      LoadPicture(r.group1Pictures[i], r.group1Positions[i].first, r.group1Positions[i].second);
    for (std::size_t i = 0; i < r.group2Pictures.size(); ++i)
      LoadPicture(r.group2Pictures[i], r.group2Positions[i].first, r.group2Positions[i].second);
  }
  for (std::size_t i = 0; i < partSet.pictures.size(); ++i)
    LoadPicture(partSet.pictures[i], partSet.positions[i].first, partSet.positions[i].second);
  FreeWorkBuffers();
  return 1;
}

int LZW::LoadClickableMap(int i, int /*unused*/, GGClickableMap& map) {
  map.SetMapIndex(i);
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('e', i, bytes) == 0)
    return 0;
  map.Read(bytes);
  return 1;
}

void LZW::LoadIndexMap(GGClickableMap& map) {
  if (std::shared_ptr<CPicture> picture = LoadIndexPicture(map.IndexBitmapNumber()))
    map.TakeIndexBitmap(std::move(picture));
}

namespace {

// Gives back the set's counted uses of its static pictures (the first is never a state), except
// the one at position `spared`; a picture no holder counts any more leaves the cache.
void ReturnPictureUses(LZW& lzw, AnimationSet& set, std::size_t spared) {
  for (std::size_t i = 1; i < set.pictures.size(); ++i) {
    const int p = set.pictures[i];
    if (i == spared || p == -1)
      continue;
    int& uses = set.pictureUseCounts[p];
    if (uses < 0)
      continue;
    const std::shared_ptr<CPicture> picture = lzw.CachedPicture(p);
    if (!picture)
      continue;
    picture->refCount -= uses;
    uses = 0;
    if (picture->refCount <= 0)
      lzw.ReleasePicture(p);
  }
}

// Lets the cache go of a playback picture unless another holder (a sprite, another set's
// playback) still shows it: that holder's picture must stay the cached one.
void DropPlaybackPicture(LZW& lzw, int p) {
  if (p != -1)
    lzw.ReleasePictureIfUnheld(p);
}

}  // namespace

void LZW::ReleaseAnimationSetPictures(AnimationSet& set) {
  if (set.shownFlag != 0)
    return;
  ReturnPictureUses(*this, set, 0);
  DropPlaybackPicture(*this, set.playback.event0Picture);
  DropPlaybackPicture(*this, set.playback.event1Picture);
  DropPlaybackPicture(*this, set.playback.coverPicture);
  for (const int p : set.playback.pictures)
    DropPlaybackPicture(*this, p);
}

void LZW::ReleaseAnimationSetPicturesKeepCurrent(AnimationSet& set) {
  // Position 0 is skipped anyway, so a state of -1 or 0 spares nothing more.
  ReturnPictureUses(*this, set, set.state > 0 ? static_cast<std::size_t>(set.state) : 0);
  if (set.shownFlag != 0)
    return;
  DropPlaybackPicture(*this, set.playback.event0Picture);
  DropPlaybackPicture(*this, set.playback.event1Picture);
}

}  // namespace quill
