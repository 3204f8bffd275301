#include "text/popup_window.h"

#include <algorithm>
#include <utility>

#include "graphics/picture_builders.h"
#include "text/choice_item_text.h"

namespace quill {

void PopupWindow::CopyFrom(const PopupWindow& other) {
  framePictureNumber = other.framePictureNumber;
  framePicture = other.framePicture;
  tileSize = other.tileSize;
  tilesCut = other.tilesCut;
  popupWidth = other.popupWidth;
  popupHeight = other.popupHeight;
  textRect = other.textRect;
  laidOut = other.laidOut;
  x = other.x;
  y = other.y;
  centred = other.centred;
  // The whole list, item pitch included: a list laid out before keeps its layout when it comes
  // back, and its rows must keep their distance with it.
  CSelectWin::CopyFrom(other);
}

void PopupWindow::TakeFramePicture(int number, std::shared_ptr<CPicture> picture) {
  framePictureNumber = number;
  framePicture = std::move(picture);
}

void PopupWindow::EmptyList() {
  Reset();
  laidOut = 0;
}

void PopupWindow::BeginList(std::int32_t useKind, int atX, int atY) {
  constexpr int kCentred = 9999;
  EmptyList();
  UsePicksAs(useKind);
  centred = atX == kCentred && atY == kCentred ? 1 : 0;
  x = centred == 1 ? 0 : atX;
  y = centred == 1 ? 0 : atY;
}

void PopupWindow::LayOutAndBuild(int charWidth, int charHeight, int screenWidth, int screenHeight) {
  const int n = ComputeLayout(charWidth, charHeight);
  popupPicture.reset();
  if (n > 0) {
    // The items follow each other a line apart, filling the text rectangle laid out for them.
    itemPitch = charHeight;
    if (centred == 1)
      CentreOnScreen(screenWidth, screenHeight);
  }
  BuildPicture();
}

void PopupWindow::ExchangeFrameTiles(std::vector<std::shared_ptr<CPicture>>& kept) {
  if (!tiles.empty()) {
    kept = tiles;
  } else {
    tiles = std::move(kept);
    kept.clear();
  }
}

Rect PopupWindow::HoverRect() const {
  return {textRect.left, textRect.top, textRect.right + tileSize, textRect.bottom + tileSize};
}

void PopupWindow::CutFrameTiles() {
  if (tilesCut != 0 || framePicture == nullptr)
    return;
  const CPicture& frame = *framePicture;
  const int s = frame.width / 3;
  tileSize = s;
  tiles.clear();
  // Rows of the planes run from the bottom: the first three tiles are the frame's bottom edge
  // as it is displayed, the last three its top edge, which is where the frame builder puts them.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      auto tile = CPicture::Create();
      // A frame lower than three tiles gives tiles cut short (the copy is clipped to it).
      if (s > 0 && tile->PrepareSized(frame, s, s))
        frame.CopyRectTo(*tile, {j * s, i * s, j * s + s, i * s + s});
      tiles.push_back(std::move(tile));
    }
  }
  tilesCut = 1;
}

int PopupWindow::ComputeLayout(int charWidth, int charHeight) {
  if (laidOut != 0)
    return -1;
  int widest = 0;
  int total = 0;
  int count = 0;
  // Every line of every item, drawn a line apart, lies within the frame: a further line may be
  // longer than the first, and each item may have several.
  for (const std::string& t : Texts()) {
    const ItemTextShape shape = MeasureItemText(t);
    widest = std::max(widest, charWidth * shape.widestPairs);
    total += charHeight * shape.lines;
    ++count;
  }
  const int s = tileSize;
  popupWidth = charWidth + widest + 5 * s;
  popupHeight = total + s;
  textRect = {x + s, y + s, x + s + charWidth + widest, y + popupHeight};
  laidOut = 1;
  return count;
}

void PopupWindow::CentreOnScreen(int screenWidth, int screenHeight) {
  const int m = tileSize;
  Rect& r = textRect;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int x0 = (screenWidth - w) / 2;
  const int y0 = (screenHeight - h) / 2;
  // The items start one frame cell below the picture's top edge, whatever their count: raising
  // an odd count by half a row would put its first row over the frame's top edge.
  r.top = y0 - m;
  r.bottom = y0 - m + h;
  r.left = x0 - m;
  r.right = r.left + w;
  x = x0 - 2 * m;
  y = y0 - 2 * m;
}

void PopupWindow::BuildPicture() {
  popupPicture = BuildFramePicture(popupWidth, popupHeight, tileSize, tiles);
  PlacePicture();
}

void PopupWindow::ForgetLayout() {
  laidOut = 0;
  popupPicture.reset();
}

void PopupWindow::PlacePicture() {
  if (popupPicture == nullptr)
    return;
  popupPicture->number = 9999;
  popupPicture->flags = kPictureTransparent | kPictureFlagPlanes | kPictureAlphaPlane;
  popupPicture->PlaceAt(x, y);
}

void PopupWindow::ReleasePictures() {
  tiles.clear();
  tilesCut = 0;
  popupPicture.reset();
}

void PopupWindow::SaveExtra() {
  BeginSave();
  for (int v : {popupWidth, popupHeight, textRect.left, textRect.top, textRect.right,
                textRect.bottom, laidOut, x, y, itemPitch, centred})
    AppendInt32(v);
}

void PopupWindow::LoadExtra() {
  for (int* v : {&popupWidth, &popupHeight, &textRect.left, &textRect.top, &textRect.right,
                 &textRect.bottom, &laidOut, &x, &y, &itemPitch, &centred})
    ReadInt32(*v);
  for (int* v : {&popupWidth, &popupHeight, &textRect.left, &textRect.top, &textRect.right,
                 &textRect.bottom, &x, &y, &itemPitch})
    *v = HoldLayoutValue(*v);
}

void PopupWindow::LoadExtraBlob(const std::uint8_t* bytes, std::size_t n) {
  BeginSave();
  Append(bytes, n);
  LoadExtra();
}

}  // namespace quill
