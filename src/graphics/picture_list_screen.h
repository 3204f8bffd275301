// The picture-list screen: a full-screen gallery of up to 29 entries. Each entry the script has
// unlocked shows a row picture in a column at the left; the row under the mouse shows its
// highlighted picture, a click on a row shows the entry's preview, and the return button or a
// right click closes the screen. It draws straight into the back buffer.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/c_picture.h"
#include "platform/geometry.h"
#include "script/executive_mode.h"

namespace quill {

class LZW;
class CDraw;
class UpdateRectQueue;

// One pair of the catalogue: kind 0 a picture number, kind 2 a variable number; kinds 1 and 3
// are kept apart and not used by the screen.
struct PictureListItem {
  std::int32_t kind = 0;
  std::int32_t value = 0;
};

class PictureListScreen {
 public:
  static constexpr int kEntries = 29;
  // Where the catalogue's picture numbers sit: rows, highlighted rows, previews, then the
  // background and the return button.
  static constexpr int kHighlightIds = 29;
  static constexpr int kPreviewIds = 58;
  static constexpr int kBackgroundId = 87;
  static constexpr int kReturnId = 88;
  static constexpr int kClickLeft = 1;
  static constexpr int kClickRight = 9999;

  // The catalogue as the open screen sorted it: the picture numbers (rows, highlighted rows,
  // previews, then the background and the return button), each entry's variable with its value
  // at the opening, and the values of kinds 1 and 3, kept apart.
  struct SortedCatalogue {
    std::vector<std::int32_t> pictureIds;
    std::vector<std::int32_t> entryVariables;
    std::vector<std::int32_t> entryValues;
    std::vector<std::int32_t> kind1Values;
    std::vector<std::int32_t> kind3Values;
  };

  // The engine parts the open screen works on; the mode and running words are the engine's.
  struct Engine {
    ExecutiveMode* mode = nullptr;
    int* running = nullptr;
    LZW* lzw = nullptr;
    CDraw* draw = nullptr;
    UpdateRectQueue* queue = nullptr;
  };

  PictureListScreen() = default;
  PictureListScreen(const PictureListScreen&) = delete;
  PictureListScreen& operator=(const PictureListScreen&) = delete;

  // The catalogue from the archive's pair list, read at start-up: each pair is a kind and a
  // value.
  void SetCatalogue(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

  // Opens the screen over the current one: the engine idles (running 0) in ModePictureList, the
  // screen is captured, and each kind-2 item's variable value (read by valueOf) decides whether
  // its entry shows; now is the tick count.
  template <typename ValueOf>
  void Open(const Engine& engine, std::uint32_t now, ValueOf valueOf);
  // One frame at tick count now: laid out on the first, then drawn for the mouse and the click
  // taken since the last.
  void Step(std::uint32_t now);
  void Close();
  void Release();
  // On the tick after the screen closed, the values the entries' variables had at its opening
  // are written back, once, by setValue(variable, value); nothing while none is due.
  template <typename SetValue>
  void WriteBackValues(SetValue setValue);
  bool WriteBackDue() const { return writeBack != 0; }

  // The input the game loop feeds: the mouse in game coordinates, and a click (kClickLeft or
  // kClickRight) that the next frame takes.
  void MoveMouse(int x, int y);
  void Click(int which) { click = which; }
  int PendingClick() const { return click; }

  const SortedCatalogue& Sorted() const { return sorted_; }
  // The entries the open screen shows, in row order, and the one picked for its preview (-1
  // for none).
  const std::vector<std::int32_t>& ShownEntries() const { return shownEntries; }
  int SelectedEntry() const { return selectedEntry; }

 private:
  void Begin(const Engine& engine, std::uint32_t now);
  void LayOut();
  void Step();
  // The picture of catalogue index i loaded at (x, y); none for an index the catalogue lacks
  // or a picture that cannot be read.
  PicturePtr Load(std::size_t i, int x, int y);
  // Draws a picture and queues its rectangle; nothing for none.
  void Draw(const PicturePtr& picture);
  bool MouseIn(const platform::Rect& r) const;

  // Read at start-up from the 'v' entries.
  std::vector<PictureListItem> catalogue;
  SortedCatalogue sorted_;

  ExecutiveMode savedMode = ModeNormal;
  Engine engine;
  PicturePtr capture;
  std::vector<std::int32_t> spareList;
  int writeBack = 0;
  std::uint32_t startTick = 0;
  std::uint32_t currentTick = 0;
  std::uint32_t lastTick = 0;
  int elapsedMs = 0;
  int click = 0;
  int laidOut = 0;
  int mouseX = 0;
  int mouseY = 0;
  std::array<PicturePtr, 30> rowPictures{};
  std::array<PicturePtr, 30> highlightPictures{};
  std::array<PicturePtr, 30> previewPictures{};
  PicturePtr backgroundPicture;
  PicturePtr returnPicture;
  std::array<platform::Rect, kEntries> rowRects{};
  int shownCount = 0;
  int selectedEntry = -1;
  platform::Rect returnRect{};
  std::vector<std::int32_t> shownEntries;
};

template <typename ValueOf>
void PictureListScreen::Open(const Engine& e, std::uint32_t now, ValueOf valueOf) {
  Begin(e, now);
  for (const PictureListItem& item : catalogue) {
    switch (item.kind) {
      case 0:
        sorted_.pictureIds.push_back(item.value);
        break;
      case 1:
        sorted_.kind1Values.push_back(item.value);
        break;
      case 2:
        sorted_.entryVariables.push_back(item.value);
        sorted_.entryValues.push_back(valueOf(item.value));
        break;
      case 3:
        sorted_.kind3Values.push_back(item.value);
        break;
      default:
        break;
    }
  }
}

template <typename SetValue>
void PictureListScreen::WriteBackValues(SetValue setValue) {
  if (writeBack == 0)
    return;
  writeBack = 0;
  for (std::size_t i = 0; i < sorted_.entryVariables.size() && i < sorted_.entryValues.size(); ++i)
    setValue(sorted_.entryVariables[i], sorted_.entryValues[i]);
}

}  // namespace quill
