// Picture-sequence animations on the display list (opcodes 20 and 27): each registered sequence
// on a visible layer shows its current frame as a sprite there; the click-wait icon is one too.
#include <algorithm>

#include "animation/c_animation.h"
#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {
namespace {

// The current frame's picture, placed at the sequence's position; null when it cannot be read.
PicturePtr FramePicture(LZW& lzw, const CAnimation& animation) {
  lzw.LoadPicture(animation.currentPicture, animation.x, animation.y);
  PicturePtr picture = lzw.GetCachedPicture(animation.currentPicture);
  if (picture == nullptr || picture->number == -1)
    return nullptr;
  picture->PlaceAt(animation.x, animation.y);
  return picture;
}

// Calls f(sequence, layer) for each registered sequence on a visible layer, in layer order.
template <typename F>
void ForEachShownPictureAnimation(CDraw& draw, const LZW& lzw, F&& f) {
  for (int layer = 0; layer < draw.LayerCount(); ++layer) {
    if (draw.IsLayerHidden(layer) != 0)
      continue;
    const auto [first, last] = draw.LayerAnimations().equal_range(layer);
    for (auto it = first; it != last; ++it) {
      if (const std::shared_ptr<CAnimation> animation = lzw.CachedAnimation(it->second))
        f(*animation, layer);
    }
  }
}

}  // namespace

void CDraw::StepPictureAnimation(LZW& lzw, CAnimation& animation, int layer, int frameMs,
                                 UpdateRectQueue& queue) {
  if (animation.Advance(frameMs) == 0)
    return;
  if (animation.previousPicture != -1 && animation.shownFlag == 1)
    EraseSprite(animation.previousPicture, kNoOwner);
  const PicturePtr picture = FramePicture(lzw, animation);
  if (picture == nullptr)
    return;
  AddSprite(picture, animation.currentPicture, animation.x, animation.y, layer, kNoOwner, 1, -1,
            -1);
  const Rect area = picture->rect.AsRect();
  RedrawPictureArea(*picture);
  queue.Push(area);
  animation.shownFlag = 1;
}

void CDraw::StopPictureAnimation(LZW& lzw, CAnimation& animation, UpdateRectQueue& queue) {
  if (animation.shownFlag != 1)
    return;
  if (animation.previousPicture != -1)
    EraseSprite(animation.previousPicture, kNoOwner);
  if (animation.currentPicture != -1) {
    if (const PicturePtr picture = FramePicture(lzw, animation)) {
      RemovePictureAt(*picture);
      const Rect area = picture->rect.AsRect();
      RedrawPictureArea(*picture);
      queue.Push(area);
    }
    animation.Rewind();
  }
  animation.shownFlag = 0;
}

void CDraw::TickPictureAnimations(LZW& lzw, int frameMs, UpdateRectQueue& queue) {
  if (pictureAnimationsActive_ == 0)
    return;
  int found = 0;
  ForEachShownPictureAnimation(*this, lzw, [&](CAnimation& animation, int layer) {
    found = 1;
    StepPictureAnimation(lzw, animation, layer, frameMs, queue);
  });
  pictureAnimationsActive_ = found;
}

void CDraw::EraseAnimationFrameSprites(const CAnimation& sequence) {
  if (sequence.shownFlag != 1)
    return;
  for (const AnimationFrame& f : sequence.frames)
    EraseSprite(f.picture, kNoOwner);
}

std::int64_t CDraw::MsToNextPictureAnimationFrame(const LZW& lzw) {
  std::int64_t due = -1;
  ForEachShownPictureAnimation(*this, lzw, [&](const CAnimation& animation, int) {
    const std::int64_t next = animation.MsToNextFrame();
    if (next > 0 && (due == -1 || next < due))
      due = next;
  });
  return due;
}

bool CDraw::ShowPictureAnimation(LZW& lzw, std::int32_t animation, std::int32_t x, std::int32_t y,
                                 std::int32_t layer) {
  lzw.LoadAnimation(animation, x, y);
  // A sequence that cannot be read is not registered, and one already on the layer only moves:
  // a second entry would step it twice a tick and outlive its release by opcode 27.
  if (lzw.CachedAnimation(animation) == nullptr)
    return false;
  const auto [first, last] = animationLayerMap.equal_range(layer);
  if (std::none_of(first, last, [&](const auto& entry) { return entry.second == animation; }))
    animationLayerMap.emplace(layer, animation);
  pictureAnimationsActive_ = 1;
  return true;
}

void CDraw::RemovePictureAnimation(LZW& lzw, std::int32_t animation, UpdateRectQueue& queue) {
  if (IsAnimationUnused(animation) != 0)
    return;
  // Held for the whole scan: the cache lets go of it at the first layer, and the entries of
  // later layers still stop the same sequence.
  const std::shared_ptr<CAnimation> held = lzw.CachedAnimation(animation);
  for (int layer = 0; layer < layerCount; ++layer) {
    const auto [first, last] = animationLayerMap.equal_range(layer);
    const auto entry =
        std::find_if(first, last, [&](const auto& e) { return e.second == animation; });
    if (entry == last)
      continue;
    if (held != nullptr)
      StopPictureAnimation(lzw, *held, queue);
    animationLayerMap.erase(entry);
    lzw.ReleaseAnimation(animation);
  }
}

}  // namespace quill
