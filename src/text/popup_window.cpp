#include "text/popup_window.h"

#include <algorithm>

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
  CSelectWin::CopyFrom(other);
}

void PopupWindow::CutFrameTiles() {
  if (tilesCut != 0 || framePicture == nullptr)
    return;
  const CPicture& frame = *framePicture;
  const int s = frame.width / 3;
  tileSize = s;
  tiles.clear();
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      auto tile = CPicture::Create();
      if (s > 0 && tile->PrepareSized(frame, s, s)) {
        // Rows of the planes run from the bottom: the top row of tiles lies highest.
        const int top = frame.height - (i + 1) * s;
        frame.CopyRectTo(*tile, {j * s, top, j * s + s, top + s});
      }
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
  for (const std::string& t : texts) {
    // Only the first line of an item counts toward the width.
    int pairs = 0;
    for (std::size_t b = 0; b < t.size(); b += 2) {
      if (t[b] == '\xFE' || (b + 1 < t.size() && t[b + 1] == '\xFE'))
        break;
      ++pairs;
    }
    widest = std::max(widest, charWidth * pairs);
    total += charHeight;
    ++count;
  }
  const int s = tileSize;
  popupWidth = charWidth + widest + 5 * s;
  popupHeight = total + (multiLine != 0 ? charHeight : 0) + s;
  textRect = {x + s, y + s, x + s + charWidth + widest, y + popupHeight};
  laidOut = 1;
  return count;
}

}  // namespace quill
