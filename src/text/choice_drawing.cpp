// Drawing the choice lists of the message window and of the popup, and their hover.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graphics/update_rect_queue.h"

#include "text/c_text_win.h"
#include "text/choice_item_text.h"

namespace quill {
namespace {

constexpr int kPopupKind = 3;
constexpr int kSelectpopKind = 4;

}  // namespace

// Kinds 1 and 2 share the list in the message window; a kind outside 1 to 4 gives null, so callers
// test the result first.
const CSelectWin* CTextWin::ChoiceWindowOfKind() const {
  switch (page.choiceKind) {
    case 1:
    case 2:
      return &choices_.selectWin;
    case kPopupKind:
      return &choices_.popupWin;
    case kSelectpopKind:
      return &choices_.selectpopWin;
    default:
      return nullptr;
  }
}

CSelectWin* CTextWin::ChoiceWindowOfKind() {
  return const_cast<CSelectWin*>(std::as_const(*this).ChoiceWindowOfKind());
}

void CTextWin::DrawChoiceWindow(DCDC& renderer, UpdateRectQueue& updates) {
  const int kind = page.choiceKind;
  if (kind < 1 || kind > kSelectpopKind)
    return;
  if (kind == kSelectpopKind)
    DrawSelectpopChoices(renderer);
  else
    DrawChoices(renderer);
  updates.Push(changedRect);
}

// False without a list for the kind, and once the list is marked shown, as DrawChoices does at its
// end.
bool CTextWin::CollectingChoices() const {
  const CSelectWin* w = ChoiceWindowOfKind();
  return w != nullptr && !w->Shown();
}

void CTextWin::AddChoiceLine(const ScriptLine& line) {
  if (CSelectWin* w = ChoiceWindowOfKind())
    w->AddChoice(line);
}

void CTextWin::MarkChoicesForRedraw() {
  if (shown != 0)
    choices_.selectWin.MarkForRedraw();
}

void CTextWin::ForgetChoicePicture() {
  if (page.choiceKind == kPopupKind)
    choices_.popupWin.ForgetLayout();
  else if (page.choiceKind == kSelectpopKind)
    choices_.selectpopWin.ForgetBuild();
}

// Returns the right end of the widest line and leaves penY at the item's last line, which
// DrawChoiceItems needs for the bottom of the region.
int CTextWin::DrawItemText(DCDC& renderer, const std::string& t, int lineStartX) {
  int right = page.penX;
  WalkItemText(
      t,
      [&](unsigned code) {
        DrawClearChar(renderer, code, 0);
        page.penX += metrics_.charWidth + metrics_.advanceExtra;
      },
      [&] {
        // One line pitch for the further lines, in the first drawing and the hover alike, so
        // that they stay within the item's region.
        right = std::max(right, page.penX);
        page.penY += metrics_.charHeight;
        page.penX = lineStartX;
      });
  return std::max(right, page.penX);
}

// Starts at the pen and leaves it at the items' left edge, one pitch below the last line drawn.
// The pitch counts from an item's last line: with charHeight 24 and pitch 30, a two-line item at y
// 100 has its second line at 124, and the next item starts at 154.
void CTextWin::DrawChoiceItems(DCDC& renderer, CSelectWin& list, COLORREF remembered,
                               bool addRegions) {
  const int h = metrics_.charHeight;
  // No command sets the pitch of the message window's list; without one the items follow each
  // other a line apart.
  const int pitch = list.ItemPitch() != 0 ? list.ItemPitch() : h + metrics_.lineGap;
  const int savedDarken = options_.darken;
  options_.darken = 0;
  const std::vector<std::string>& texts = list.Texts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool hovered = static_cast<int>(i) == list.Hovered();
    if (choices_.highlight.Any() && menuActive == 0)
      options_.textColour = hovered ? itemColours_.hoverColour : itemColours_.normalColour;
    else
      options_.textColour = hovered ? remembered : itemColours_.dimmedColour;
    BuildColorTables();
    const int x0 = page.penX;
    const int y0 = page.penY;
    // The region reaches the end of the item's widest line, so that a longer first line is
    // picked along its whole length.
    const int right = DrawItemText(renderer, texts[i], x0);
    // Added in item order, since the index HitTest returns is used as the item's index.
    if (addRegions)
      choices_.choiceRegions.Add({x0, y0, right, page.penY + h});
    page.penX = x0;
    page.penY += pitch;
  }
  // Both options go back before the tables are built, so that text drawn after the list does not
  // take the last item's colour.
  options_.darken = savedDarken;
  options_.textColour = remembered;
  BuildColorTables();
}

void CTextWin::PlaceChoicePen(bool hover) {
  if (page.choiceKind == kPopupKind) {
    changedRect = choices_.popupWin.TextRect();
    page.penX = page.choicePenX = choices_.popupWin.TextRect().left;
    page.penY = page.choicePenY = choices_.popupWin.TextRect().top;
    return;
  }
  changedRect = windowRect;
  // A hover has to draw over the same place as the first drawing, which stores its penX in
  // choicePenX for this; y comes from the top of the area.
  if (hover) {
    page.penY = page.areaTop;
    page.choicePenY = page.areaTop;
    page.penX = page.choicePenX;
  } else {
    page.choicePenX = page.penX;
    page.choicePenY = page.penY;
  }
}

void CTextWin::DrawChoices(DCDC& renderer) {
  CSelectWin& list = page.choiceKind == kPopupKind ? choices_.popupWin : choices_.selectWin;
  const COLORREF remembered = options_.textColour;
  NewPage();
  PlaceChoicePen(false);
  if (list.TakeRedraw()) {
    // The old regions go first: if they stayed, the new ones would get higher indices than their
    // items.
    choices_.choiceRegions.Clear();
    DrawChoiceItems(renderer, list, remembered, true);
  }
  page.choiceEndX = page.penX;
  page.choiceEndY = page.penY + 2 * weightStep + metrics_.charHeight;
  options_.textColour = remembered;
  list.MarkShown();
}

int CTextWin::HoverChoices(DCDC& renderer, int x, int y) {
  CSelectWin& list = page.choiceKind == kPopupKind ? choices_.popupWin : choices_.selectWin;
  const int hit = choices_.choiceRegions.HitTest(x, y);
  PlaceChoicePen(true);
  if (!list.MoveHover(hit)) {
    // The items stay as they are drawn.
    list.TakeRedraw();
    return hit != -1 ? 1 : 0;
  }
  // The items keep their places, so the regions of the first drawing still hold; adding them again
  // would give each item two.
  DrawChoiceItems(renderer, list, options_.textColour, false);
  changedRect = ChoiceHoverRect();
  return hit != -1 ? 1 : 0;
}

Rect CTextWin::ChoiceHoverRect() const {
  if (page.choiceKind != kPopupKind)
    return windowRect;
  return choices_.popupWin.HoverRect();
}

// Without a highlight DrawChoiceItems uses the dimmed and remembered colours; while menuActive is
// 1 the highlight is kept.
void CTextWin::ClearChoiceHover() {
  if (menuActive != 1)
    choices_.highlight.Clear();
}

}  // namespace quill
