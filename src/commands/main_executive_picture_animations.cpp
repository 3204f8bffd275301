// Picture-sequence animations on the display list: each step shows the sequence's current frame
// as a sprite on its layer; the click-wait icon is one of them.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::RedrawPictureAndWindow(const CPicture& picture) {
  const Rect before = picture.rect.AsRect();
  draw.RedrawPictureArea(picture);
  QueueDirtyRect(before);
}

int MainExecutive::RemovePictureAtAndRedraw(const CPicture& picture) {
  const int layer = draw.RemovePictureAt(picture);
  RedrawPictureAndWindow(picture);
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
  RedrawPictureAndWindow(*picture);
  animation.shownFlag = 1;
}

void MainExecutive::StopPictureAnimation(CAnimation& animation) {
  if (animation.shownFlag != 1)
    return;
  if (animation.previousPicture != -1)
    draw.EraseSprite(animation.previousPicture, -1);
  if (animation.currentPicture != -1) {
    if (std::shared_ptr<CPicture> picture = FramePicture(animation)) {
      RemovePictureAtAndRedraw(*picture);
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

void MainExecutive::TickPictureAnimations() {
  int found = 0;
  for (int layer = 0; layer < draw.layerCount; ++layer) {
    if (draw.IsLayerHidden(layer) != 0)
      continue;
    const auto [first, last] = draw.animationLayerMap.equal_range(layer);
    for (auto it = first; it != last; ++it) {
      const auto cached = lzw.animationCache.find(it->second);
      if (cached == lzw.animationCache.end() || cached->second == nullptr)
        continue;
      found = 1;
      StepPictureAnimation(*cached->second, layer);
    }
  }
  pictureAnimationsActive = found;
}

void MainExecutive::CmdShowPictureAnimation() {
  for (int i = 0; i < 4; ++i)
    ReadNumberArg("");
  const std::int32_t animation = operands.numberArgs[0];
  lzw.LoadAnimation(animation, operands.numberArgs[1], operands.numberArgs[2]);
  draw.animationLayerMap.emplace(operands.numberArgs[3], animation);
  pictureAnimationsActive = 1;
}

}  // namespace quill
