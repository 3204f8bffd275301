#include "graphics/c_draw.h"

#include <algorithm>
#include <cstring>

#include "script/script_exception.h"

namespace quill {

CDraw::CDraw() {
  transition_.newScreen = CPicture::Create();
  transition_.oldScreen = CPicture::Create();
  transition_.newScreen->colourOnly = 1;
  transition_.oldScreen->colourOnly = 1;
}

std::unique_ptr<RowWorkers> CDraw::SetRowWorkers(std::unique_ptr<RowWorkers> workers) {
  rowWorkers.swap(workers);
  return workers;
}

bool CDraw::CanDrawScreenSize(int width, int height) {
  auto fits = [](int side) { return side > 0 && side <= kMaxScreenSide; };
  // Rows are addressed as width × 3 bytes with no padding, which holds for widths of 4n pixels.
  return fits(width) && fits(height) && width % 4 == 0;
}

bool CDraw::CreateSurface(int width, int height, int /*unused*/, int layers) {
  if (!CanDrawScreenSize(width, height) || !CreateDibSurface(width, height, 24))
    return false;
  screenWidth = width;
  screenHeight = height;
  pixels = Bits();
  layerCount = layers;
  tables_.SizeTriangle(height);
  ClearSurface();
  return true;
}

void CDraw::CreateBackBuffer(int width, int height, int layers) {
  if (!CreateSurface(width, height, 0, layers)) {
    throw ScriptException::Format(
        "screen size %dx%d cannot be drawn: the width must be a multiple of 4, and both sides "
        "from 1 to %d",
        width, height, kMaxScreenSide);
  }
}

void CDraw::ClearSurface() {
  FillRect({0, 0, screenWidth, screenHeight}, backgroundColour);
}

void CDraw::FillRect(const Rect& area, COLORREF colour) {
  const Rect r = platform::IntersectRect(area, {0, 0, screenWidth, screenHeight});
  if (pixels == nullptr || r.IsEmpty())
    return;
  const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(colour >> 16),
                               static_cast<std::uint8_t>(colour >> 8),
                               static_cast<std::uint8_t>(colour)};
  const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * 3;
  const std::size_t stride = static_cast<std::size_t>(screenWidth) * 3;
  // Build the first row, then copy it to the others.
  std::uint8_t* first = pixels + View().Offset(r.left, r.bottom - 1);
  for (std::size_t i = 0; i < rowBytes; i += 3)
    std::memcpy(first + i, bgr, 3);
  for (int row = 1; row < r.Height(); ++row)
    std::memcpy(first + row * stride, first, rowBytes);
}

void CDraw::ClearForNewGame() {
  for (int i = 0; i < animations_.screenSetIndex && i < static_cast<int>(animations_.sets.size());
       ++i) {
    AnimationSet& set = *animations_.sets[static_cast<std::size_t>(i)];
    set.ResetState();
    set.shownFlag = 0;
    set.previouslyAnimatedFlag = 0;
    // The cache is emptied next: no use of a set stands for a held picture any more.
    for (auto& [picture, uses] : set.pictureUseCounts)
      uses = std::min(uses, 0);
  }
  // The number displays' sprites went with the display list; the displays go with them.
  numberDisplays.Clear();
  for (const PicturePtr& snapshot : {transition_.newScreen, transition_.oldScreen}) {
    if (snapshot != nullptr && snapshot->colourPlane.data() != nullptr)
      std::fill_n(snapshot->colourPlane.data(), snapshot->colourPlane.capacity(), 0);
  }
}

}  // namespace quill
