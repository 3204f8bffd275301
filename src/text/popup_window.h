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

  // The frame picture of system key "P:" through the picture cache.
  void TakeFramePicture(int number, std::shared_ptr<CPicture> picture);
  // A list begun after one that was left open does not take over its items or its layout.
  void EmptyList();
  // A popup list begun whose picks are used as `useKind` says, at the position; at (9999,
  // 9999) it is centred on the screen when shown.
  void BeginList(std::int32_t useKind, int atX, int atY);
  // For a showing: the layout (once), with the items a line apart and a centred popup moved to
  // the middle of the screen, and the picture built anew from the tiles.
  void LayOutAndBuild(int charWidth, int charHeight, int screenWidth, int screenHeight);
  // The built picture goes (a copy of it stays on the display list while its sprite is there).
  void DropPicture() { popupPicture.reset(); }
  // The frame tiles go into `kept` while the popup holds them; else the popup takes back the kept
  // ones.
  void ExchangeFrameTiles(std::vector<std::shared_ptr<CPicture>>& kept);

  int FramePictureNumber() const { return framePictureNumber; }
  const std::shared_ptr<CPicture>& FramePicture() const { return framePicture; }
  const std::vector<std::shared_ptr<CPicture>>& Tiles() const { return tiles; }
  const std::shared_ptr<CPicture>& PopupPicture() const { return popupPicture; }
  int TileSize() const { return tileSize; }
  int PopupWidth() const { return popupWidth; }
  int PopupHeight() const { return popupHeight; }
  // Where the items are drawn, and that with the frame's right and bottom cells, which the hover
  // draws over.
  const Rect& TextRect() const { return textRect; }
  Rect HoverRect() const;
  bool LaidOut() const { return laidOut != 0; }
  int X() const { return x; }
  int Y() const { return y; }
  bool Centred() const { return centred == 1; }

 private:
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
