// The save/load screen's slot list: owner-drawn rows of 140 pixels, one per slot of the page,
// each composed in one 24-bit row image (thumbnail, label, time stamp, "New", description), the
// keys and double click that pick a row, and the checks a pick must pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/message_box.h"

namespace quill {

class ByteBuffer;
class CPicture;
class SaveSlotTable;
struct SaveSlots;

class CSListCtrl {
 public:
  static constexpr int kId = 1006;
  static constexpr int kRowHeight = 140;
  static constexpr int kThumbnailX = 8;
  static constexpr int kThumbnailY = 10;  // from the row's bottom edge
  static constexpr int kThumbnailWidth = 160;
  static constexpr int kThumbnailHeight = 90;

  CSListCtrl(SaveSlots& slots, platform::FontService& fonts, platform::MessageBoxService& box)
      : slots_(slots), fonts_(fonts), box_(box) {}

  // The list got its font: the row font's character width and line height are measured, then
  // the rows.
  void OnSetFont(platform::DialogHost& host);
  void MeasureItem(platform::DialogHost& host);
  // Draws a row of the page into the list's row image and copies it to target.
  void DrawItem(platform::DialogHost& host, int row, const platform::TextSurface& target);
  void DrawSlot(int row, const platform::TextSurface& image);
  void DrawThumbnail(int x, int y, const platform::TextSurface& image, int w, int h);
  void BlendHighlight(const platform::TextSurface& image) const;
  // 1 when the pick was confirmed or the dialog may close, 0 when it stays open.
  int ConfirmSelection(platform::DialogHost& host);
  void OnKeyDown(platform::DialogHost& host, int vk);
  void OnDblClk(platform::DialogHost& host);

  // The table whose entries the page shows.
  SaveSlotTable& CurrentTable();
  // Rows on the page.
  int PageRows() const { return pageEnd - pageStart; }

  int fontSize = 12;
  int charWidth = 0;
  int lineHeight = 0;
  int rowWidth = 400;
  int rowHeight = 0;
  int cursorRow = -1;
  std::string boxCaption;
  std::vector<std::uint8_t> rowImage;
  // The rows' background: the background picture's colours, top row first.
  std::vector<std::uint8_t> pattern;
  int patternWidth = 0;
  int patternHeight = 0;
  const ByteBuffer* rowThumbnail = nullptr;
  std::shared_ptr<CPicture> patternPicture;
  int pageStart = 0;
  int pageEnd = 20;
  int quickPage = 0;
  // The font rows are drawn with: the list's default font.
  std::unique_ptr<platform::Font> rowFont;

 private:
  void TextOut(const platform::TextSurface& image, int x, int y, const std::string& sjis,
               std::uint32_t colour);
  void FillPattern(const platform::TextSurface& image) const;

  SaveSlots& slots_;
  platform::FontService& fonts_;
  platform::MessageBoxService& box_;
};

}  // namespace quill
