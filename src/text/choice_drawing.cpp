// Drawing the choice list inside the message window, and its hover.
#include <algorithm>

#include "text/c_text_win.h"

namespace quill {
namespace {

constexpr char kLineEnd = '\xFE';

}  // namespace

void CTextWin::DrawChoiceItems(DCDC& renderer, COLORREF remembered, bool addRegions) {
  CSelectWin& list = selectWin;
  const int w = charWidth;
  const int h = charHeight;
  // No command sets the pitch of this list; without one the items follow each other a line apart.
  const int pitch = list.itemPitch != 0 ? list.itemPitch : h + lineGap;
  const int savedDarken = darken;
  darken = 0;
  for (std::size_t i = 0; i < list.texts.size(); ++i) {
    const bool hovered = static_cast<int>(i) == list.hovered;
    if (highlightIndex != -1 && menuActive == 0)
      textColour = hovered ? hoverColour : normalColour;
    else
      textColour = hovered ? remembered : dimmedColour;
    BuildColorTables();
    const std::string& t = list.texts[i];
    const int x0 = page.penX;
    const int y0 = page.penY;
    int right = x0;
    for (std::size_t b = 0; b < t.size();) {
      if (t[b] == kLineEnd || (b + 1 < t.size() && t[b + 1] == kLineEnd)) {
        if (b + 1 == t.size())
          break;
        // One line pitch for the further lines, in the first drawing and the hover alike, so
        // that they stay within the item's region.
        right = std::max(right, page.penX);
        page.penY += h;
        page.penX = x0;
        b += 1;
        continue;
      }
      if (b + 1 >= t.size())
        break;
      DrawClearChar(renderer,
                    static_cast<std::uint8_t>(t[b]) * 256u + static_cast<std::uint8_t>(t[b + 1]),
                    0);
      page.penX += w + advanceExtra;
      b += 2;
    }
    // The region reaches the end of the item's widest line, so that a longer first line is
    // picked along its whole length.
    right = std::max(right, page.penX);
    if (addRegions)
      choiceRegions.Add({x0, y0, right, page.penY + h});
    page.penX = x0;
    page.penY += pitch;
  }
  darken = savedDarken;
  textColour = remembered;
  BuildColorTables();
}

void CTextWin::DrawChoices(DCDC& renderer) {
  const COLORREF remembered = textColour;
  NewPage();
  changedRect = windowRect;
  page.choicePenX = page.penX;
  page.choicePenY = page.penY;
  if (selectWin.redraw != 0) {
    selectWin.redraw = 0;
    choiceRegions.Clear();
    DrawChoiceItems(renderer, remembered, true);
  }
  page.choiceEndX = page.penX;
  page.choiceEndY = page.penY + 2 * weightStep + charHeight;
  textColour = remembered;
  selectWin.shown = 1;
}

int CTextWin::HoverChoices(DCDC& renderer, int x, int y) {
  const int hit = choiceRegions.HitTest(x, y);
  changedRect = windowRect;
  page.penY = page.areaTop;
  page.choicePenY = page.areaTop;
  page.penX = page.choicePenX;
  if (hit == selectWin.hovered) {
    selectWin.redraw = 0;
    return hit != -1 ? 1 : 0;
  }
  selectWin.hovered = hit;
  selectWin.redraw = 1;
  DrawChoiceItems(renderer, textColour, false);
  changedRect = windowRect;
  return hit != -1 ? 1 : 0;
}

void CTextWin::ClearChoiceHover() {
  if (menuActive != 1)
    highlightIndex = -1;
}

}  // namespace quill
