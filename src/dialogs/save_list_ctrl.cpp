#include "dialogs/save_list_ctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialogs/dialog_strings.h"
#include "graphics/c_picture.h"
#include "platform/messages.h"
#include "save/save_slots.h"

namespace quill {

using platform::TextSurface;
namespace s = dialog_strings;

namespace {

// Blue, green, red of a colour value (red in the low byte).
void PutPixel(std::uint8_t* p, std::uint32_t colour) {
  p[0] = static_cast<std::uint8_t>(colour >> 16);
  p[1] = static_cast<std::uint8_t>(colour >> 8);
  p[2] = static_cast<std::uint8_t>(colour);
}

void Fill(const TextSurface& image, std::uint32_t colour) {
  const std::size_t n =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  for (std::size_t i = 0; i < n; ++i)
    PutPixel(image.bits + i * 3, colour);
}

// The font the list's rows are drawn and measured with: the list window's default font, a
// Japanese system font whose full-width characters are 16 pixels wide and half-width ones 8.
// The row layout counts a half-width character as half a full-width one (the "New" mark stands
// where the time stamp's bytes end), so the font is sized by its characters, not by its cells.
platform::LogFont DefaultListFont() {
  platform::LogFont f;
  f.height = -16;
  std::memcpy(f.faceName, s::kListFontFace,
              std::min(sizeof s::kListFontFace, sizeof f.faceName - 1));
  return f;
}

}  // namespace

SaveSlotTable& CSListCtrl::CurrentTable() {
  return slots_.currentTable != nullptr ? *slots_.currentTable : slots_.numberedSlots;
}

void CSListCtrl::OnSetFont(platform::DialogHost& host) {
  if (!rowFont)
    rowFont = fonts_.CreateFont(DefaultListFont());
  // The first fontSize bytes of the sample: six full-width characters.
  const std::string sample(s::kMeasureSample,
                           std::min<std::size_t>(static_cast<std::size_t>(std::max(fontSize, 0)),
                                                 sizeof s::kMeasureSample - 1));
  if (rowFont) {
    const platform::TextExtent e = rowFont->Extent(sample);
    charWidth = e.cx / 6;
    lineHeight = e.cy;
  }
  MeasureItem(host);
}

void CSListCtrl::MeasureItem(platform::DialogHost& host) {
  rowHeight = kRowHeight;
  rowWidth = host.ListClientWidth(0, kId) / 4 * 4;
  host.SetRowSize(0, kId, rowWidth, rowHeight);
  host.SetRowCount(0, kId, PageRows());
  cursorRow = -1;
  rowImage.assign(static_cast<std::size_t>(rowWidth) * kRowHeight * 3, 0);
  pattern.clear();
  patternWidth = patternHeight = 0;
  const CPicture* p = patternPicture.get();
  if (slots_.numberedSlots.backgroundPicture != 0 && p != nullptr && p->width > 0 &&
      p->height > 0) {
    // The picture's colours as far as its plane holds them, top row first.
    const std::size_t stride = static_cast<std::size_t>(p->width) * 3;
    const std::size_t have = static_cast<std::size_t>(std::max(p->colourPlane.capacity(), 0));
    pattern.assign(stride * static_cast<std::size_t>(p->height), 0);
    for (int y = 0; y < p->height; ++y) {
      const std::size_t from = static_cast<std::size_t>(p->height - 1 - y) * stride;
      if (from + stride <= have)
        std::memcpy(pattern.data() + static_cast<std::size_t>(y) * stride,
                    p->colourPlane.data() + from, stride);
    }
    patternWidth = p->width;
    patternHeight = p->height;
  }
}

void CSListCtrl::FillPattern(const TextSurface& image) const {
  for (int top = 0; top < image.height; ++top) {
    const std::uint8_t* src =
        pattern.data() + static_cast<std::size_t>(top % patternHeight) * patternWidth * 3;
    std::uint8_t* dst =
        image.bits + static_cast<std::size_t>(image.height - 1 - top) * image.width * 3;
    for (int x = 0; x < image.width; ++x)
      std::memcpy(dst + static_cast<std::size_t>(x) * 3,
                  src + static_cast<std::size_t>(x % patternWidth) * 3, 3);
  }
}

void CSListCtrl::DrawItem(platform::DialogHost& host, int row, const TextSurface& target) {
  const int selected = host.Selection(0, kId);
  if (selected >= 0 && selected != cursorRow) {
    host.RedrawRows(0, kId, cursorRow, cursorRow);
    cursorRow = selected;
  }
  if (rowImage.size() != static_cast<std::size_t>(rowWidth) * kRowHeight * 3 || rowWidth <= 0)
    return;
  const TextSurface image{rowImage.data(), rowWidth, rowHeight};
  DrawSlot(row, image);
  // The row image and the item are one size: rows of rowWidth pixels, bottom-up.
  const int w = std::min(target.width, rowWidth);
  const int h = std::min(target.height, rowHeight);
  for (int top = 0; top < h; ++top)
    std::memcpy(target.bits + static_cast<std::size_t>(target.height - 1 - top) * target.width * 3,
                image.bits + static_cast<std::size_t>(rowHeight - 1 - top) * rowWidth * 3,
                static_cast<std::size_t>(w) * 3);
}

void CSListCtrl::TextOut(const TextSurface& image, int x, int y, const std::string& sjis,
                         std::uint32_t colour) {
  if (rowFont && !sjis.empty())
    rowFont->TextOut(image, x, y, sjis, colour);
}

void CSListCtrl::DrawSlot(int row, const TextSurface& image) {
  const SaveSlotTable& look = slots_.numberedSlots;
  SaveSlotTable& table = CurrentTable();
  const int e = pageStart + row;
  // A background picture that could not be read leaves the plain colours.
  if (look.backgroundPicture != 0 && !pattern.empty()) {
    FillPattern(image);
    if (row == cursorRow)
      BlendHighlight(image);
  } else {
    Fill(image, row == cursorRow ? look.highlightColour : look.rowColour);
  }
  if (e < 0 || static_cast<std::size_t>(e) >= table.slotNumbers.size())
    return;
  const int number = table.slotNumbers[static_cast<std::size_t>(e)];
  if (number == -1)
    return;
  char label[16];
  std::snprintf(label, sizeof label, s::kSlotLabelFormat, number);
  rowThumbnail = table.Thumbnail(number);
  DrawThumbnail(kThumbnailX, kThumbnailY, image, kThumbnailWidth, kThumbnailHeight);

  const std::string labelText = label;
  const std::string stamp = static_cast<std::size_t>(e) < table.stampTexts.size()
                                ? table.stampTexts[static_cast<std::size_t>(e)]
                                : std::string();
  const int labelLength = static_cast<int>(labelText.size());
  const int stampLength = static_cast<int>(stamp.size());
  TextOut(image, 175, 0, labelText, look.slotTextColour);
  TextOut(image, 176, 0, labelText, look.slotTextColour);
  const int stampX = labelLength / 2 * charWidth + 196;
  TextOut(image, stampX, 0, stamp, look.slotTextColour);
  if (e == table.latestIndex) {
    // The mark stands where the stamp's bytes end, counted at half a character each; that
    // falls a pixel inside the stamp's last character, so it keeps at least a half-width space
    // after the stamp as drawn.
    const int stampEnd = stampX + (rowFont ? rowFont->Extent(stamp).cx : 0);
    const int x =
        std::max((labelLength + stampLength) / 2 * charWidth + 195, stampEnd + charWidth / 2);
    TextOut(image, x, 0, s::kNewMark, look.newMarkColour);
    TextOut(image, x + 1, 0, s::kNewMark, look.newMarkColour);
  }

  if (static_cast<std::size_t>(e) >= table.slotDescriptions.size())
    return;
  const std::string& d = table.slotDescriptions[static_cast<std::size_t>(e)];
  int x = 176;
  int y = lineHeight + 10;
  int line = 1;
  // Two bytes per character cell; the last two bytes (the terminator) are never drawn.
  for (std::size_t k = 0; k + 2 < d.size(); k += 2) {
    if (static_cast<std::uint8_t>(d[k]) == 0xFE && static_cast<std::uint8_t>(d[k + 1]) == 0xFE)
      continue;
    TextOut(image, x, y, d.substr(k, 2), look.slotTextColour);
    x += charWidth;
    if (x + charWidth >= rowWidth) {
      ++line;
      x = 173;
      if ((line + 1) * lineHeight + 2 >= rowHeight)
        break;
      y = line * lineHeight + 10;
    }
  }
}

void CSListCtrl::BlendHighlight(const TextSurface& image) const {
  const std::uint32_t c = slots_.numberedSlots.highlightColour;
  const int add[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                      static_cast<int>(c & 0xFF)};
  const std::size_t n =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  for (std::size_t i = 0; i < n; ++i)
    for (int ch = 0; ch < 3; ++ch) {
      std::uint8_t& v = image.bits[i * 3 + static_cast<std::size_t>(ch)];
      v = static_cast<std::uint8_t>((v + add[ch]) / 2);
    }
}

void CSListCtrl::DrawThumbnail(int x, int y, const TextSurface& image, int w, int h) {
  const SaveSlotTable& look = slots_.numberedSlots;
  for (int px = 0; px < image.width; ++px)
    PutPixel(image.bits + static_cast<std::size_t>(px) * 3, look.rowColour);
  // Clipped to the image: a row narrower than the thumbnail shows what fits.
  const int cw = std::clamp(image.width - x, 0, w);
  const int ch = std::clamp(image.height - y, 0, h);
  const std::size_t stored = rowThumbnail != nullptr && rowThumbnail->data() != nullptr
                                 ? static_cast<std::size_t>(std::max(rowThumbnail->capacity(), 0))
                                 : 0;
  for (int r = 0; r < ch; ++r) {
    std::uint8_t* dst =
        image.bits +
        (static_cast<std::size_t>(y + r) * image.width + static_cast<std::size_t>(x)) * 3;
    for (int c = 0; c < cw; ++c) {
      // The stored pixels run on from row to row; past their end the area is empty.
      const std::size_t at = (static_cast<std::size_t>(r) * w + static_cast<std::size_t>(c)) * 3;
      if (stored != 0 && at + 3 <= stored)
        std::memcpy(dst + static_cast<std::size_t>(c) * 3, rowThumbnail->data() + at, 3);
      else
        PutPixel(dst + static_cast<std::size_t>(c) * 3, look.emptyThumbnailColour);
    }
  }
}

int CSListCtrl::ConfirmSelection(platform::DialogHost& host) {
  const int row = host.Selection(0, kId);
  // Nothing chosen: there is no slot to check, and the dialog stays as it is.
  if (row < 0 || row >= PageRows())
    return 0;
  const int e = pageStart + row;
  const int mode = slots_.numberedSlots.saveLoadMode;
  if (quickPage == 1 && mode == 0) {
    box_.Show(s::kQuickSaveRefused, boxCaption, platform::MB_ICONINFORMATION);
    return 0;
  }
  const SaveSlotTable& table = CurrentTable();
  if (static_cast<std::size_t>(e) >= table.slotStates.size())
    return 0;
  const int state = table.slotStates[static_cast<std::size_t>(e)];
  if (mode == 1 && (state == 0 || state == -1))
    return 0;
  if (mode == 0 && (state == 1 || state == -1)) {
    const char* question = state == 1 ? s::kOverwriteQuestion : s::kOverwriteOtherVersionQuestion;
    if (box_.Show(question, boxCaption, platform::MB_OKCANCEL | platform::MB_ICONQUESTION) !=
        platform::IDOK)
      return 1;
  }
  slots_.chosenEntry = e;
  slots_.choiceMade = 1;
  host.EndDialog(platform::IDCANCEL);  // as the close the pick posts
  return 1;
}

void CSListCtrl::OnKeyDown(platform::DialogHost& host, int vk) {
  if (vk == static_cast<int>(platform::VK_UP) && cursorRow > 0) {
    --cursorRow;
    host.RedrawList(0, kId);
  } else if (vk == static_cast<int>(platform::VK_DOWN) && cursorRow < PageRows() - 1) {
    ++cursorRow;
    host.RedrawList(0, kId);
  }
}

void CSListCtrl::OnDblClk(platform::DialogHost& host) {
  ConfirmSelection(host);
}

}  // namespace quill
