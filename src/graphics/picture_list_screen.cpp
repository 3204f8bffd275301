/*
 * Runs the gallery as a mode of its own: opening it saves the engine's mode and stops the engine,
 * the first step loads and places the pictures, and later steps redraw the whole screen and act on
 * the pending click. Closing gives the pictures back and restarts the engine. An entry's number
 * fixes where its pictures sit in the sorted catalogue. The entry variables and values outlive the
 * closing, because they are written back afterwards.
 */
#include "graphics/picture_list_screen.h"

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {
namespace {

// The layout: rows in a column from (38, 45), 33 pixels apart; the preview at (250, 0); the
// return button at (675, 571) with a fixed 121 × 29 area, whatever its picture's size.
constexpr int kRowX = 38;
constexpr int kFirstRowY = 45;
constexpr int kRowPitch = 33;
constexpr int kPreviewX = 250;
constexpr int kPreviewY = 0;
constexpr platform::Rect kReturnRect{675, 571, 675 + 121, 571 + 29};

}  // namespace

void PictureListScreen::Begin(const Engine& e, std::uint32_t now) {
  engine = e;
  // Read before the mode is overwritten, since Release restores it from here.
  savedMode = *e.mode;
  *e.running = 0;
  *e.mode = ModePictureList;
  CDraw& draw = *e.draw;
  capture = CPicture::Create();
  if (capture->Allocate(0, 0, draw.Width(), draw.Height()))
    draw.CaptureToPicture(*capture);
  startTick = now;
  currentTick = lastTick = now;
  elapsedMs = 0;
  writeBack = 1;
  spareList.clear();
  sorted_.kind1Values.clear();
  sorted_.kind3Values.clear();
  sorted_.entryVariables.clear();
  sorted_.entryValues.clear();
}

PicturePtr PictureListScreen::Load(std::size_t i, int x, int y) {
  if (i >= sorted_.pictureIds.size())
    return nullptr;
  const std::int32_t n = sorted_.pictureIds[i];
  engine.lzw->LoadPicture(n, x, y);
  return engine.lzw->GetCachedPicture(n);
}

void PictureListScreen::Draw(const PicturePtr& picture) {
  if (picture == nullptr)
    return;
  engine.draw->DrawPicture(*picture);
  engine.queue->Push(picture->rect.AsRect());
}

bool PictureListScreen::MouseIn(const platform::Rect& r) const {
  // The right and bottom edges are outside, so an empty rectangle contains no point and a row
  // without a picture cannot be hit.
  return mouseX >= r.left && mouseX < r.right && mouseY >= r.top && mouseY < r.bottom;
}

void PictureListScreen::LayOut() {
  laidOut = 1;
  shownCount = 0;
  selectedEntry = -1;
  // Drops a click left from before this frame, such as the right click that last closed the
  // screen, which would otherwise close it again at once.
  click = 0;
  backgroundPicture = Load(kBackgroundId, 0, 0);
  returnPicture = Load(kReturnId, kReturnRect.left, kReturnRect.top);
  returnRect = kReturnRect;
  shownEntries.clear();
  for (int k = 0; k < kEntries; ++k) {
    // An entry without a variable in the catalogue stays hidden.
    const std::size_t ks = static_cast<std::size_t>(k);
    if (ks >= sorted_.entryValues.size() || sorted_.entryValues[ks] == 0)
      continue;
    shownEntries.push_back(k);
    ++shownCount;
    // The three pictures of an entry lie 29 apart in the catalogue: entry 3 uses indices 3, 32 and
    // 61.
    rowPictures[ks] = Load(ks, 0, 0);
    highlightPictures[ks] = Load(kHighlightIds + ks, 0, 0);
    previewPictures[ks] = Load(kPreviewIds + ks, 0, 0);
  }
  Draw(backgroundPicture);
  // Rows are stacked by their order among the shown entries, so hidden ones leave no gap: the
  // third shown row stands at 45 + 2 × 33 = 111.
  int y = kFirstRowY;
  for (std::size_t i = 0; i < shownEntries.size(); ++i, y += kRowPitch) {
    const std::size_t k = static_cast<std::size_t>(shownEntries[i]);
    // An entry whose row picture is missing keeps its place but has no area to point at.
    rowRects[k] = {};
    if (rowPictures[k] != nullptr) {
      rowPictures[k]->PlaceAt(kRowX, y);
      rowRects[k] = rowPictures[k]->rect.AsRect();
    }
    if (highlightPictures[k] != nullptr)
      highlightPictures[k]->PlaceAt(kRowX, y);
    if (previewPictures[k] != nullptr)
      previewPictures[k]->PlaceAt(kPreviewX, kPreviewY);
    Draw(rowPictures[k]);
  }
}

void PictureListScreen::SetCatalogue(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
  catalogue.clear();
  for (const auto& [kind, value] : pairs)
    catalogue.push_back({kind, value});
}

void PictureListScreen::MoveMouse(int x, int y) {
  mouseX = x;
  mouseY = y;
}

void PictureListScreen::Step(std::uint32_t now) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  elapsedMs = static_cast<int>(now - lastTick);
  currentTick = lastTick = now;
  Step();
}

void PictureListScreen::Step() {
  if (laidOut == 0)
    LayOut();
  // Drawn first in each frame to cover the last frame's highlight and preview.
  Draw(backgroundPicture);
  if (click == kClickLeft) {
    click = 0;
    // A click outside the rows leaves the earlier selection in place.
    for (const std::int32_t k : shownEntries) {
      if (MouseIn(rowRects[static_cast<std::size_t>(k)]))
        selectedEntry = k;
    }
    if (MouseIn(returnRect)) {
      Close();
      return;
    }
  }
  if (click == kClickRight) {
    Close();
    return;
  }
  // The preview goes under the rows, which are drawn after it.
  if (selectedEntry != -1)
    Draw(previewPictures[static_cast<std::size_t>(selectedEntry)]);
  for (const std::int32_t k : shownEntries) {
    const std::size_t ks = static_cast<std::size_t>(k);
    Draw(MouseIn(rowRects[ks]) ? highlightPictures[ks] : rowPictures[ks]);
  }
  if (MouseIn(returnRect))
    Draw(returnPicture);
}

void PictureListScreen::Close() {
  laidOut = 0;
  // Release needs the picture numbers to give the pictures back, so they are emptied only
  // afterwards. Opening does not empty them and would append to any still there.
  Release();
  sorted_.pictureIds.clear();
}

void PictureListScreen::Release() {
  // The capture also marks that the pictures are held: once it is gone, a second call does not
  // release them again.
  if (capture != nullptr) {
    capture.reset();
    for (const std::int32_t n : sorted_.pictureIds)
      engine.lzw->ReleasePicture(n);
    rowPictures.fill(nullptr);
    highlightPictures.fill(nullptr);
    previewPictures.fill(nullptr);
    backgroundPicture.reset();
    returnPicture.reset();
  }
  sorted_.kind1Values.clear();
  // The mode pointer is null until the screen is first opened, and there is then no engine state
  // to restore.
  if (engine.mode != nullptr) {
    *engine.mode = savedMode;
    *engine.running = 1;
  }
}

}  // namespace quill
