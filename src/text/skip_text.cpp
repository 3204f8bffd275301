// Laying a message-text line out without drawing it, while a fast-forward passes read text: the
// page text, pen and line count end up as if the line had been typed (same wrap test), and the
// pages it ends reach the backlog as typed ones do. Where typing would wait for a click at a full
// page, the page is held full and ends at the next line step, before more text is laid out: read
// text needs no click, and a fast-forward that stops there shows the full page waiting.
#include "text/c_text_win.h"

namespace quill {
namespace {

constexpr std::uint8_t kLineEnd = 0xFE;
constexpr std::uint8_t kRubyMark = 0xFF;

}  // namespace

int CTextWin::SkipText(const TextLineView& line, int ms) {
  // An empty message line is a blank line, as typing makes it.
  if (line.text == nullptr || line.length < 1 || line.text[0] != 'S') {
    page.readPosition = 0;
    return 0;
  }
  const int textBytes = line.length - 1;
  // A page held full ends first, as a click would have ended it before this line; then this
  // line step may add one page to the backlog (a page wait after a one-line page, say).
  if (page.pageFull != 0)
    EndSkippedPage();
  backlog.ClearAppendedFlags();
  if (page.readPosition < 0 || page.readPosition >= textBytes - 1) {
    SkipLineEnd(line.key);
    return 0;
  }
  const std::uint8_t k = line.key;
  const std::uint8_t k2 = static_cast<std::uint8_t>(k + textKeyTerm);
  const int w = metrics_.charWidth;
  const int h = metrics_.charHeight;
  for (;;) {
    keyByte = k;
    const std::uint8_t* stored = line.text + 1 + page.readPosition;
    const std::uint8_t mark = k ^ kRubyMark;
    if (stored[0] == mark && stored[1] == mark) {
      const int laid = SkipRuby(line);
      if (laid == 0) {
        SkipLineEnd(k);
        return 0;
      }
      if (laid == 2)
        return 1;  // no room left on the page for the group
      if (page.readPosition + 1 >= textBytes) {
        SkipLineEnd(k);
        return 0;
      }
      continue;
    }

    if (page.readPosition == 0 && page.fitCheck != 0 && WouldOverflowPage(line) == 1) {
      // The line begins on the next page.
      HoldSkippedPage();
      waitAccumulator -= ms;
      return 1;
    }
    page.fitCheck = 1;
    const int clickWait = page.clickWait;
    const int pageShown = page.pageShown;
    if (BreakBeforeForbidden(line) != 0) {
      // Nobody clicks during a fast-forward: the page is held instead of waiting, and the pair
      // begins the next one.
      page.clickWait = clickWait;
      page.pageShown = pageShown;
      HoldSkippedPage();
      waitAccumulator -= ms;
      return 1;
    }
    page.keyByte = k;
    page.pageText.push_back(static_cast<char>(stored[0] ^ k));
    page.pageText.push_back(static_cast<char>(stored[1] ^ k2));
    page.dirty = 1;

    const bool last = page.readPosition + 3 >= textBytes;
    page.readPosition += 2;
    if (!Rows().CharFitsAfterPen()) {
      if (!Rows().RowFollows()) {
        PlaceWaitIcon(w, h);
        page.penX = page.areaLeft;
        HoldSkippedPage();
        // As typing does, a line that fills the last row ends there.
        if (last)
          page.readPosition = 0;
        return last ? 0 : 1;
      }
      NewLine();
      if (last) {
        PlaceWaitIcon(w, h);
        page.readPosition = 0;
        return 0;
      }
      if (skip != 0 && page.pageFull == 0)
        continue;
      return 1;
    }
    if (last) {
      SkipLineEnd(k);
      return 0;
    }
    page.penX += w + metrics_.advanceExtra;
  }
}

int CTextWin::SkipRuby(const TextLineView& line) {
  RubyGroup group;
  if (!ReadRubyGroup(line, page.readPosition, group))
    return 0;
  const int w = metrics_.charWidth;
  const RubyRow row = Rows().PlaceRubyGroup(group.baseCount, Rows().HoldsText());
  if (row == RubyRow::kNextPage) {
    // As typing does: the group goes to the next page.
    PlaceWaitIcon(w, metrics_.charHeight);
    page.penX = page.areaLeft;
    HoldSkippedPage();
    return 2;
  }
  if (row == RubyRow::kNextRow)
    NewLine();
  AppendRubyGroup(line, group);
  page.penX += group.baseCount * (w + metrics_.advanceExtra);
  page.readPosition = group.end;
  page.dirty = 1;
  return 1;
}

void CTextWin::SkipLineEnd(std::uint8_t k) {
  PlaceWaitIcon(metrics_.charWidth, metrics_.charHeight);
  NewLine();
  page.keyByte = k;
  page.pageText.push_back(static_cast<char>(kLineEnd));
  page.pageText.push_back(static_cast<char>(kLineEnd));
  if (page.lineCount > metrics_.lineLimit)
    HoldSkippedPage();
  if (page.penY + metrics_.charHeight + metrics_.lineGap >= page.areaBottom) {
    page.penX = page.areaLeft;
    HoldSkippedPage();
  }
  page.readPosition = 0;
}

void CTextWin::HoldSkippedPage() {
  // As a click wait, only a page with text on it waits.
  if (Rows().HoldsText())
    page.pageFull = 1;
}

void CTextWin::EndSkippedPage() {
  NewPage();
  EndPage();
  page.pageShown = 0;
}

}  // namespace quill
