// The choice list drawn on a framed popup picture: the frame cut into nine tiles, the popup's
// layout from its items, the popup picture it owns and its layout blob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/c_picture.h"
#include "platform/geometry.h"
#include "text/c_select_win.h"

namespace quill {

class PopupWindow : public CSelectWin {
 public:
  PopupWindow() = default;

  // The frame picture and the layout with the list; the tiles and the popup picture stay.
  void CopyFrom(const PopupWindow& other);
  // Once: the frame picture cut into 3 × 3 tiles of a third of its width, row by row from the
  // bottom of its planes.
  void CutFrameTiles();
  // Once (-1 afterwards): the popup's size and text rectangle from the items; gives the count.
  int ComputeLayout(int charWidth, int charHeight);
  // The popup picture at the position, drawn through its planes.
  void PlacePicture();
  // A centred popup's text rectangle and position in the middle of the screen.
  void CentreOnScreen(int screenWidth, int screenHeight);
  // The popup picture built anew from the tiles at its size, and placed.
  void BuildPicture();
  // The next list is laid out anew.
  void ForgetLayout();
  // The nine tiles and the popup picture go; a picture still on the display list lives on
  // there until its sprite is taken off.
  void ReleasePictures();

  // The layout blob: eleven integers in the window's buffer, replacing its list blob.
  void SaveExtra();
  void LoadExtra();
  void LoadExtraBlob(const std::uint8_t* bytes, std::size_t n);

  int framePictureNumber = 0;
  // Shared with the picture cache.
  std::shared_ptr<CPicture> framePicture;
  // Made by the window from the frame; shared with a parked copy of them.
  std::vector<std::shared_ptr<CPicture>> tiles;
  // Built for each showing; shared with the display list while it is shown.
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
