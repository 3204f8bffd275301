// The choice list drawn centred on rows of a built list picture: the two item pictures, the
// list picture it owns, where the list lies and its layout blob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/c_picture.h"
#include "platform/geometry.h"
#include "text/c_select_win.h"

namespace quill {

class LZW;

class SelectpopWindow : public CSelectWin {
 public:
  SelectpopWindow() = default;

  // The pictures and the placement with the list; the list picture and the built flag stay.
  void CopyFrom(const SelectpopWindow& other);
  // The list picture at the position, drawn through its planes.
  void PlacePicture();
  // The list picture built anew, centred on the screen and raised above its middle, with the
  // item `highlight` from the top highlighted (-1 none), its rows tall enough for items of
  // several lines of lineHeight; its slot rectangles, rows from the bottom.
  std::vector<Rect> BuildListPicture(int screenWidth, int screenHeight, int highlight,
                                     int lineHeight);
  // The next list is built anew.
  void ForgetBuild();
  // The distance between the list's rows.
  static constexpr int kRowGap = 10;

  // The layout blob: eleven integers in the window's buffer, replacing its list blob.
  void SaveExtra();
  void LoadExtra();
  void LoadExtraBlob(const std::uint8_t* bytes, std::size_t n);

  // Item picture i (0 the highlighted item's, "S:"; 1 the others', "US:") through the picture
  // cache.
  void TakeItemPicture(int i, int number, std::shared_ptr<CPicture> picture);
  // An item picture the cache did not give before is loaded when the list is shown.
  void LoadMissingItemPictures(LZW& lzw);
  // A select-pop list begun; its picks go to the result variable. The position is kept but
  // not used: the list is always centred.
  void BeginList(int atX, int atY);
  // The list emptied and built anew when next shown.
  void EmptyList();
  // The built picture goes (a copy of it stays on the display list while its sprite is there).
  void DropPicture() { listPicture.reset(); }
  // The screen rectangle of an item from its slot in the built list picture: slots count rows
  // from the bottom of the picture; read from the top and raised by the gap under each row
  // picture they fall on the drawn rows, and reach down over the lines of an item of several.
  Rect ItemRegion(const Rect& slot) const;

  int ItemPictureNumber(int i) const { return itemPictureNumbers[i]; }
  const std::shared_ptr<CPicture>& ItemPicture(int i) const { return itemPictures[i]; }
  // The picture of the rows that are not highlighted, whose size is every row's.
  const CPicture* RowPicture() const { return itemPictures[1].get(); }
  const Rect& ListRect() const { return listRect; }
  int X() const { return x; }
  int Y() const { return y; }
  const std::shared_ptr<CPicture>& ListPicture() const { return listPicture; }
  bool Built() const { return built != 0; }
  int ItemCount() const { return itemCount; }

 private:
  // The highlighted item's picture ("S:") and the others' ("US:").
  int itemPictureNumbers[2] = {-1, -1};
  // Shared with the picture cache.
  std::shared_ptr<CPicture> itemPictures[2];
  Rect listRect{};
  int x = 0;
  int y = 0;
  // Built for each showing; shared with the display list while it is shown.
  std::shared_ptr<CPicture> listPicture;
  int built = 0;
  int itemCount = 0;
  // The height of the tallest item of several lines (0 when every item has one): the rows and
  // the item regions reach at least that far.
  int severalLinesHeight = 0;
  // Kept with the window and its layout blob; nothing else reads them.
  int reserved[2] = {0, 0};
};

}  // namespace quill
