// What the page commands do to the page: the layout switches of the moment and their restore,
// ending a shown page, the click wait, the player's text style, and the text area a redraw
// covers.
#include <algorithm>
#include <iterator>

#include "text/c_text_win.h"

namespace quill {

void CTextWin::SwitchLayoutTo(int fullScreen) {
  if (fullScreen == 1)
    SetFullScreenLayout();
  else
    SetWindowLayout();
  fullScreenTextLayout = fullScreen;
}

void CTextWin::SwitchLayoutForNow(int fullScreen) {
  // The current layout has to be noted before the switch, and one slot holds it: a second call
  // before the restore overwrites what the first remembered. RestoreRememberedLayout takes -1 as
  // nothing remembered.
  page.rememberedLayout = page.layout;
  SwitchLayoutTo(fullScreen);
}

int CTextWin::RestoreRememberedLayout() {
  if (page.rememberedLayout == -1)
    return -1;
  page.layout = page.rememberedLayout;
  // A remembered value other than 0 or 1 goes back into the page without a layout call, leaves
  // fullScreenTextLayout alone and returns -1, as when nothing was remembered.
  int restored = -1;
  if (page.layout == 0) {
    SetWindowLayout();
    restored = 0;
  } else if (page.layout == 1) {
    SetFullScreenLayout();
    restored = 1;
  }
  page.rememberedLayout = -1;
  if (restored != -1)
    fullScreenTextLayout = restored;
  return restored;
}

void CTextWin::FlushPage() {
  if (page.pageShown == 0)
    return;
  NewPage();
  page.pageShown = 0;
  EndPage();
}

void CTextWin::ClickWait() {
  if (!Rows().HoldsText())
    return;
  page.clickWait = 1;
  speed_.ms = speed_.chosenMs;
}

void CTextWin::ApplyTextStyle(std::span<const int, 3> style) {
  if (style[0] == -1)
    return;
  // Fonts are created again only for a changed style; a first value of -1 leaves the current style
  // in force.
  if (std::equal(style.begin(), style.end(), std::begin(textStyle)))
    return;
  std::copy(style.begin(), style.end(), std::begin(textStyle));
  CreateFonts(metrics_.fontSize);
}

void CTextWin::SetTextArea(const Rect& area) {
  page.areaLeft = area.left;
  page.areaTop = area.top;
  page.areaRight = area.right;
  page.areaBottom = area.bottom;
}

void CTextWin::MovePen(int x, int y) {
  page.penX = x;
  page.penY = y;
}

void CTextWin::ClearPageWithoutTrace() {
  NewPage();
  page.pageShown = 0;
  page.pageText.clear();
  page.voiceNumber = -1;
}

bool CTextWin::FillEmptyPageFromBacklog() {
  if (!page.pageText.empty())
    return false;
  // The caller's true means the page was empty, even if the backlog gives no text.
  page.pageText = backlog.TextAtScroll();
  return true;
}

void CTextWin::RestartAutoWait() {
  autoMode.RestartCount();
  if (page.clickWait != 0 && page.pageShown == 0)
    page.autoCountedLength = static_cast<std::int32_t>(page.pageText.size());
}

// Time is counted while a voice is still awaited too, so a page whose wait has already passed
// advances on the first call after the voice.
bool CTextWin::AutoModeAdvances(int elapsedMs, bool voiceAwaited) {
  if (!autoMode.Paces())
    return false;
  autoMode.Count(elapsedMs);
  // The count must exceed the wait: with a wait of 2000, a count of 2000 stays and 2001 advances.
  if (voiceAwaited || AutoWaitMs() >= autoMode.Counted())
    return false;
  RestartAutoWait();
  return true;
}

void CTextWin::ApplyTextSpeedMenuId(int id) {
  struct Speed {
    int id, speed, instant;
  };
  // Two entries have speed 0 and differ only in the instant flag. An id outside the table changes
  // nothing.
  static constexpr Speed kSpeeds[] = {{32776, 50, 0}, {32777, 10, 0}, {32779, 0, 1}, {32781, 0, 0}};
  for (const Speed& s : kSpeeds) {
    if (s.id == id) {
      speed_.ms = s.speed;
      speed_.chosenMs = s.speed;
      speed_.instant = s.instant;
      return;
    }
  }
}

Rect CTextWin::TextAreaWithReach() const {
  // With a character width of 24, the area grows by 1 on the left, 12 above and 24 on the right.
  return {page.areaLeft - 1, page.areaTop - metrics_.charWidth / 2,
          page.areaRight + metrics_.charWidth, page.areaBottom};
}

}  // namespace quill
