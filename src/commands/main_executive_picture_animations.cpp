// Picture-sequence animations on the display list: each step shows the sequence's current frame
// as a sprite on its layer; the click-wait icon is one of them.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

void MainExecutive::RedrawPictureAndWindow(const CPicture& picture, int withWindow) {
  const Rect before = picture.rect.AsRect();
  draw.RedrawPictureArea(picture);
  if (withWindow == 1)
    RedrawMessageWindow();
  QueueDirtyRect(before);
}

int MainExecutive::RemovePictureAtAndRedraw(const CPicture& picture, int withWindow) {
  const int layer = draw.RemovePictureAt(picture);
  RedrawPictureAndWindow(picture, withWindow);
  return layer;
}

std::shared_ptr<CPicture> MainExecutive::FramePicture(const CAnimation& animation) {
  lzw.LoadPicture(animation.currentPicture, animation.x, animation.y);
  std::shared_ptr<CPicture> picture = lzw.GetCachedPicture(animation.currentPicture);
  if (picture == nullptr || picture->number == -1)
    return nullptr;
  picture->PlaceAt(animation.x, animation.y);
  return picture;
}

void MainExecutive::StepPictureAnimation(CAnimation& animation, int layer) {
  if (animation.Advance(frameMs) == 0)
    return;
  if (animation.previousPicture != -1 && animation.shownFlag == 1) {
    draw.EraseSprite(animation.previousPicture, -1);
  }
  std::shared_ptr<CPicture> picture = FramePicture(animation);
  if (picture == nullptr)
    return;
  draw.AddSprite(picture, animation.currentPicture, animation.x, animation.y, layer, -1, 1, -1, -1);
  RedrawPictureAndWindow(*picture, 0);
  animation.shownFlag = 1;
}

void MainExecutive::StopPictureAnimation(CAnimation& animation) {
  if (animation.shownFlag != 1)
    return;
  if (animation.previousPicture != -1)
    draw.EraseSprite(animation.previousPicture, -1);
  if (animation.currentPicture != -1) {
    if (std::shared_ptr<CPicture> picture = FramePicture(animation)) {
      RemovePictureAtAndRedraw(*picture, 0);
    }
    animation.Rewind();
  }
  animation.shownFlag = 0;
}

void MainExecutive::DrawWaitIcon() {
  if (textWin.page.waitIconSwitch == 1 && textWin.clickWaitIcon != nullptr) {
    StepPictureAnimation(*textWin.clickWaitIcon, draw.layerCount - 1);
  }
}

void MainExecutive::StopWaitIcon() {
  if (textWin.page.clickWait != 0 && textWin.clickWaitIcon != nullptr) {
    StopPictureAnimation(*textWin.clickWaitIcon);
  }
}

}  // namespace quill

namespace quill {

template <typename F>
void MainExecutive::ForEachShownPictureAnimation(F&& f) {
  for (int layer = 0; layer < draw.layerCount; ++layer) {
    if (draw.IsLayerHidden(layer) != 0)
      continue;
    const auto [first, last] = draw.animationLayerMap.equal_range(layer);
    for (auto it = first; it != last; ++it) {
      const auto cached = lzw.animationCache.find(it->second);
      if (cached != lzw.animationCache.end() && cached->second != nullptr)
        f(*cached->second, layer);
    }
  }
}

void MainExecutive::TickPictureAnimations() {
  int found = 0;
  ForEachShownPictureAnimation([&](CAnimation& animation, int layer) {
    found = 1;
    StepPictureAnimation(animation, layer);
  });
  pictureAnimationsActive = found;
}

std::int64_t MainExecutive::MsToNextPictureAnimationFrame() {
  std::int64_t due = -1;
  ForEachShownPictureAnimation([&](const CAnimation& animation, int) {
    const std::int64_t next = animation.MsToNextFrame();
    if (next > 0 && (due == -1 || next < due))
      due = next;
  });
  return due;
}

void MainExecutive::CmdShowPictureAnimation() {
  for (int i = 0; i < 4; ++i)
    ReadNumberArg("");
  const std::int32_t animation = operands.numberArgs[0];
  const std::int32_t layer = operands.numberArgs[3];
  lzw.LoadAnimation(animation, operands.numberArgs[1], operands.numberArgs[2]);
  // A sequence that cannot be read is not registered, and one already on the layer only moves:
  // a second entry would step it twice a tick and outlive its release by opcode 27.
  if (CachedAnimation(animation) == nullptr)
    return;
  const auto [first, last] = draw.animationLayerMap.equal_range(layer);
  if (std::none_of(first, last, [&](const auto& entry) { return entry.second == animation; }))
    draw.animationLayerMap.emplace(layer, animation);
  pictureAnimationsActive = 1;
}

std::shared_ptr<CAnimation> MainExecutive::CachedAnimation(std::int32_t animation) {
  const auto cached = lzw.animationCache.find(animation);
  return cached == lzw.animationCache.end() ? nullptr : cached->second;
}

void MainExecutive::CmdRemovePictureAnimation() {
  ReadNumberArg("");
  const std::int32_t animation = operands.numberArgs[0];
  if (draw.IsAnimationUnused(animation) != 0)
    return;
  // Held for the whole scan: the cache lets go of it at the first layer, and the entries of
  // later layers still stop the same sequence.
  const std::shared_ptr<CAnimation> held = CachedAnimation(animation);
  for (int layer = 0; layer < draw.layerCount; ++layer) {
    const auto [first, last] = draw.animationLayerMap.equal_range(layer);
    const auto entry =
        std::find_if(first, last, [&](const auto& e) { return e.second == animation; });
    if (entry == last)
      continue;
    if (held != nullptr)
      StopPictureAnimation(*held);
    draw.animationLayerMap.erase(entry);
    lzw.ReleaseAnimation(animation);
  }
}

}  // namespace quill
