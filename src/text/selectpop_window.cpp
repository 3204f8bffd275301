/*
 * Builds one picture for a whole choice list, centres it on the screen with a fixed rise, and
 * works out where each item can be hit. The item pictures must be in place before
 * BuildListPicture, since the second one gives the row size. The build also sets the position,
 * pitch and grown row height that ItemRegion reads, so regions are asked for after it. Position
 * and layout can be copied to another window or passed through the save buffer.
 */
#include "text/selectpop_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "archive/lzw.h"
#include "graphics/picture_builders.h"
#include "text/choice_item_text.h"

namespace quill {
namespace {

constexpr int kRise = 80;

}  // namespace

std::vector<Rect> SelectpopWindow::BuildListPicture(int screenWidth, int screenHeight,
                                                    int highlight, int lineHeight) {
  const CPicture* rowPicture = itemPictures[1].get();
  const int w = rowPicture != nullptr ? rowPicture->width : 0;
  const int h = rowPicture != nullptr ? rowPicture->height : 0;
  const int n = static_cast<int>(Texts().size());
  // The rows of a list whose items have several lines grow to hold the tallest item, so that
  // every line stays on its item's row and within the picture.
  severalLinesHeight = 0;
  for (const std::string& t : Texts()) {
    const int lines = MeasureItemText(t).lines;
    if (lines > 1)
      severalLinesHeight = std::max(severalLinesHeight, lines * lineHeight);
  }
  // With a row picture 40 high and lines of 24, an item of two lines needs 48, so every row
  // becomes 48 plus the gap. Items of one line never raise the pitch.
  const int rowPitch = std::max(h, severalLinesHeight) + kRowGap;
  const int listHeight = n * rowPitch;
  x = (screenWidth - w) / 2;
  // On a screen 600 high, a list of 200 starts at 200 - 80 = 120; a list taller than the screen
  // less twice the rise starts above the top edge.
  y = (screenHeight - listHeight) / 2 - kRise;
  std::vector<Rect> rows;
  listPicture =
      BuildChoiceListPicture(w, listHeight, n, highlight, itemPictures[0].get(), rowPicture, rows);
  PlacePicture();
  listRect = {x, y, x + listPicture->width, y + listPicture->height};
  itemPitch = rowPitch;
  itemCount = n;
  built = 1;
  return rows;
}

void SelectpopWindow::TakeItemPicture(int i, int number, std::shared_ptr<CPicture> picture) {
  itemPictureNumbers[i] = number;
  itemPictures[i] = std::move(picture);
}

void SelectpopWindow::LoadMissingItemPictures(LZW& lzw) {
  for (int i = 0; i < 2; ++i) {
    // A negative number means no picture to load, and a picture already held is not fetched again.
    if (itemPictures[i] == nullptr && itemPictureNumbers[i] >= 0) {
      lzw.LoadPicture(itemPictureNumbers[i], 0, 0);
      itemPictures[i] = lzw.GetCachedPicture(itemPictureNumbers[i]);
    }
  }
}

void SelectpopWindow::BeginList(int atX, int atY) {
  Reset();
  UsePicksAs(1);
  x = atX;
  y = atY;
}

void SelectpopWindow::EmptyList() {
  Reset();
  built = 0;
}

Rect SelectpopWindow::ItemRegion(const Rect& slot) const {
  // The gap under each row picture: the row gap, and what the rows grew by.
  const int gap = itemPitch - (RowPicture() != nullptr ? RowPicture()->height : 0);
  // For a pitch of 60 and a picture 40 high the gap is 20. A slot from 20 to 60 with y at 120
  // gives 120 to 160, stretched to 168 when the tallest item needs 48.
  const int top = slot.top + y - gap;
  return {slot.left + x, top, slot.right + x,
          std::max(slot.bottom + y - gap, top + severalLinesHeight)};
}

void SelectpopWindow::ForgetBuild() {
  built = 0;
  listPicture.reset();
}

// The built list picture and the built flag are not copied: the receiver keeps its own, while the
// item pictures are shared.
void SelectpopWindow::CopyFrom(const SelectpopWindow& other) {
  itemPictureNumbers[0] = other.itemPictureNumbers[0];
  itemPictureNumbers[1] = other.itemPictureNumbers[1];
  itemPictures[0] = other.itemPictures[0];
  itemPictures[1] = other.itemPictures[1];
  listRect = other.listRect;
  x = other.x;
  y = other.y;
  reserved[0] = other.reserved[0];
  reserved[1] = other.reserved[1];
  itemCount = other.itemCount;
  severalLinesHeight = other.severalLinesHeight;
  CSelectWin::CopyFrom(other);
}

void SelectpopWindow::PlacePicture() {
  if (listPicture == nullptr)
    return;
  listPicture->number = 9999;
  listPicture->flags = kPictureTransparent | kPictureFlagPlanes | kPictureAlphaPlane;
  listPicture->PlaceAt(x, y);
}

void SelectpopWindow::SaveExtra() {
  BeginSave();
  // LoadExtra reads these values back by position, so both lists must keep the same order.
  for (int v : {reserved[0], reserved[1], listRect.left, listRect.top, listRect.right,
                listRect.bottom, built, x, y, itemPitch, itemCount})
    AppendInt32(v);
}

void SelectpopWindow::LoadExtra() {
  for (int* v : {&reserved[0], &reserved[1], &listRect.left, &listRect.top, &listRect.right,
                 &listRect.bottom, &built, &x, &y, &itemPitch, &itemCount})
    ReadInt32(*v);
  for (int* v :
       {&listRect.left, &listRect.top, &listRect.right, &listRect.bottom, &x, &y, &itemPitch})
    *v = HoldLayoutValue(*v);
}

void SelectpopWindow::LoadExtraBlob(const std::uint8_t* bytes, std::size_t n) {
  BeginSave();
  Append(bytes, n);
  LoadExtra();
}

}  // namespace quill
