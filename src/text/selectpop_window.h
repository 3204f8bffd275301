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

class SelectpopWindow : public CSelectWin {
 public:
  SelectpopWindow() = default;

  // The pictures and the placement with the list; the list picture and the built flag stay.
  void CopyFrom(const SelectpopWindow& other);
  // The list picture at the position, drawn through its planes.
  void PlacePicture();
  // The list picture built anew, centred on the screen and raised above its middle, with the
  // item `highlight` from the top highlighted (-1 none); its slot rectangles, rows from the
  // bottom.
  std::vector<Rect> BuildListPicture(int screenWidth, int screenHeight, int highlight);
  // The next list is built anew.
  void ForgetBuild();
  // The distance between the list's rows.
  static constexpr int kRowGap = 10;

  // The layout blob: eleven integers in the window's buffer, replacing its list blob.
  void SaveExtra();
  void LoadExtra();
  void LoadExtraBlob(const std::uint8_t* bytes, std::size_t n);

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
  // Kept with the window and its layout blob; nothing else reads them.
  int reserved[2] = {0, 0};
};

}  // namespace quill
