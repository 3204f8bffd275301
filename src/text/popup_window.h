// The choice list drawn on a framed popup picture: the frame cut into nine tiles and the
// popup's layout from its items.
#pragma once

#include <memory>
#include <vector>

#include "graphics/c_picture.h"
#include "platform/geometry.h"
#include "text/c_select_win.h"

namespace quill {

class PopupWindow : public CSelectWin {
 public:
  PopupWindow() = default;

  void CopyFrom(const PopupWindow& other);
  // Once: the frame picture cut into 3 × 3 tiles of a third of its width, top-left first.
  void CutFrameTiles();
  // Once (-1 afterwards): the popup's size and text rectangle from the items; gives the count.
  int ComputeLayout(int charWidth, int charHeight);

  int framePictureNumber = 0;
  std::shared_ptr<CPicture> framePicture;
  std::vector<std::shared_ptr<CPicture>> tiles;
  std::shared_ptr<CPicture> popupPicture;
  int tileSize = 0;
  int tilesCut = 0;
  int popupWidth = 0;
  int popupHeight = 0;
  Rect textRect{};
  int laidOut = 0;
  int x = 0;
  int y = 0;
  int centred = 0;
};

}  // namespace quill
