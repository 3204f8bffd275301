// Typing a message-text line: pacing, line breaking, ruby groups and the click wait.
#include <algorithm>

#include "graphics/update_rect_queue.h"
#include "text/c_text_win.h"

namespace quill {
namespace {

constexpr std::uint8_t kLineEnd = 0xFE;
constexpr std::uint8_t kRubyMark = 0xFF;

}  // namespace

int CTextWin::OutputText(DCDC& renderer, const TextLineView& line, int ms) {
  if (shown == 0)
    return 0;
  if (page.clickWait == 1 && skip == 0)
    return 1;
  waitAccumulator += ms;
  if (waitAccumulator < speed_.ms && skip == 0)
    return 1;
  changedRect = {page.areaLeft, page.areaTop, 0, 0};
  waitAccumulator = 0;
  if (line.text == nullptr || line.length < 1 || line.text[0] != 'S') {
    page.readPosition = 0;
    return 0;
  }
  const int textBytes = line.length - 1;
  backlog.ClearAppendedFlags();
  // A line ends at its length; a lone byte after the last pair is no character. The position
  // may come from a save: compare without adding to it.
  if (page.readPosition < 0 || page.readPosition >= textBytes - 1) {
    EndLine(line.key);
    return 0;
  }
  for (;;) {
    keyByte = line.key;
    const std::uint8_t* stored = line.text + 1 + page.readPosition;
    const std::uint8_t mark = line.key ^ kRubyMark;
    const int result = (stored[0] == mark && stored[1] == mark) ? TypeRuby(renderer, line)
                                                                : TypePlain(renderer, line, ms);
    if (result >= 0)
      return result;
    if (page.readPosition + 1 >= textBytes)
      return 1;  // the next call ends the line
    if (speed_.instant == 0 && skip == 0 && speed_.ms != 0)
      return 1;
  }
}

int CTextWin::MsToNextCharacter() const {
  if (shown == 0 || page.clickWait != 0 || skip != 0 || waitAccumulator >= speed_.ms)
    return 0;
  return speed_.ms - waitAccumulator;
}

int CTextWin::OutputText(DCDC& renderer, const ScriptLine& line, int ms) {
  return OutputText(renderer, TextLineView::Of(line), ms);
}

bool CTextWin::OfferLine(DCDC& renderer, UpdateRectQueue& updates, const ScriptLine& line, int ms,
                         bool autoCounts) {
  if (OutputText(renderer, line, ms) == 0) {
    updates.Push(changedRect);
    return true;
  }
  // The line does not fit on the page: it begins on the next one after a click.
  if (FitCheckFired())
    BeginClickWait();
  if (page.dirty != 0) {
    updates.Push(changedRect);
    page.dirty = 0;
  }
  if (autoMode.On() && autoCounts)
    autoMode.Count(ms);
  return false;
}

int CTextWin::TypePlain(DCDC& renderer, const TextLineView& line, int ms) {
  const int textBytes = line.length - 1;
  const std::uint8_t k = line.key;
  const std::uint8_t* stored = line.text + 1 + page.readPosition;
  const std::uint8_t c1 = stored[0] ^ k;
  const std::uint8_t c2 = stored[1] ^ static_cast<std::uint8_t>(k + textKeyTerm);

  if (page.readPosition == 0 && page.fitCheck != 0 && WouldOverflowPage(line) == 1) {
    waitAccumulator -= ms;
    return 1;
  }
  page.fitCheck = 1;
  CheckWaitChar(c1 * 256u + c2);
  if (BreakBeforeForbidden(line) != 0) {
    waitAccumulator -= ms;
    return 1;
  }

  page.keyByte = k;
  std::uint8_t pair[2] = {stored[0], stored[1]};
  DrawChar(renderer, pair, 0);
  page.pageText.push_back(static_cast<char>(c1));
  page.pageText.push_back(static_cast<char>(c2));
  page.dirty = 1;

  const bool last = page.readPosition + 3 >= textBytes;
  const int w = metrics_.charWidth;
  const int h = metrics_.charHeight;
  if (!Rows().CharFitsAfterPen()) {
    if (!Rows().RowFollows()) {
      // The last row that the line limit and the text area's bottom allow: the rest of the line
      // starts the next page after the click (also while skipping, which the wait does not hold,
      // so that nothing is drawn below the text area).
      PlaceWaitIcon(w, h);
      page.penX = page.areaLeft;
      BeginClickWait();
      // A line that fills the last row ends where it filled it: ended after the click, its end
      // would start the next page one row down.
      page.readPosition = last ? 0 : page.readPosition + 2;
      return last ? 0 : 1;
    }
    NewLine();
    if (last) {
      PlaceWaitIcon(w, h);
      page.readPosition = 0;
      return 0;
    }
    page.readPosition += 2;
    return skip != 0 ? -1 : 1;
  }
  if (last) {
    EndLine(k);
    return 0;
  }
  page.readPosition += 2;
  page.penX += w + metrics_.advanceExtra;
  return -1;
}

void CTextWin::AppendRubyGroup(const TextLineView& line, const RubyGroup& group) {
  const std::uint8_t k = line.key;
  page.keyByte = k;
  page.pageText.append({static_cast<char>(kRubyMark), static_cast<char>(kRubyMark),
                        static_cast<char>(group.rubyCount)});
  page.pageText += group.ruby;
  page.pageText.push_back(static_cast<char>(group.baseCount));
  const std::uint8_t k2 = static_cast<std::uint8_t>(k + textKeyTerm);
  for (int i = 0; i < group.baseCount; ++i) {
    page.pageText.push_back(static_cast<char>(group.base[2 * i] ^ k));
    page.pageText.push_back(static_cast<char>(group.base[2 * i + 1] ^ k2));
  }
}

int CTextWin::TypeRuby(DCDC& renderer, const TextLineView& line) {
  RubyGroup group;
  if (!ReadRubyGroup(line, page.readPosition, group)) {
    EndLine(line.key);
    return 0;
  }
  const int n = group.rubyCount;
  const int m = group.baseCount;
  const int w = metrics_.charWidth;
  const RubyRow row = Rows().PlaceRubyGroup(m, Rows().HoldsText());
  if (row == RubyRow::kNextPage) {
    // No row is left on this page: the group goes to the next one after the click.
    PlaceWaitIcon(w, metrics_.charHeight);
    page.penX = page.areaLeft;
    BeginClickWait();
    return 1;
  }

  AppendRubyGroup(line, group);
  // A group without ruby characters has no pitch.
  const int pitch = n > 0 ? m * (w + metrics_.advanceExtra) / n : 0;
  const int rememberedInstant = speed_.instant;
  speed_.instant = 1;
  if (row == RubyRow::kNextRow)
    NewLine();
  DrawRuby(pitch, m, group.ruby, renderer);
  for (int i = 0; i < m; ++i) {
    std::uint8_t pair[2] = {group.base[2 * i], group.base[2 * i + 1]};
    DrawChar(renderer, pair, 0);
    page.penX += w + metrics_.advanceExtra;
  }
  page.readPosition = group.end;
  speed_.instant = rememberedInstant;
  page.dirty = 1;
  return -1;
}

void CTextWin::EndLine(std::uint8_t k) {
  PlaceWaitIcon(metrics_.charWidth, metrics_.charHeight);
  NewLine();
  page.keyByte = k;
  page.pageText.push_back(static_cast<char>(kLineEnd));
  page.pageText.push_back(static_cast<char>(kLineEnd));
  if (page.lineCount > metrics_.lineLimit)
    BeginClickWait();
  if (page.penY + metrics_.charHeight + metrics_.lineGap >= page.areaBottom) {
    page.penX = page.areaLeft;
    BeginClickWait();
  }
  page.readPosition = 0;
}

void CTextWin::DrawRuby(int pitch, int baseCount, const std::string& ruby, DCDC& renderer) {
  const int w = metrics_.charWidth;
  int x0 = page.penX;
  const int y = page.penY - w / 2 + 1;
  const int count = static_cast<int>(ruby.size() / 2);
  if (count <= baseCount)
    x0 += w / 3;
  if (rubyFont == nullptr || count == 0)
    return;
  const platform::TextSurface target{renderer.Bits(), renderer.SurfaceWidth(),
                                     renderer.SurfaceHeight()};
  if (options_.shadow == 1) {
    for (int i = 0; i < count; ++i)
      rubyFont->TextOut(target, x0 + 1 + i * pitch, y + 1, std::string_view(ruby).substr(2 * i, 2),
                        options_.edgeColour);
  }
  for (int i = 0; i < count; ++i)
    rubyFont->TextOut(target, x0 + i * pitch, y, std::string_view(ruby).substr(2 * i, 2),
                      options_.textColour);
  platform::Rect r = platform::UnionRect(changedRect, {x0, y, x0 + w / 3, y + w / 3});
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, page.areaRight + w);
  r.bottom = std::min(r.bottom, page.areaBottom);
  changedRect = r;
}

// Lays the line out as typing will, with typing's wrap test, so that a line the page holds is
// never sent to the next one.
int CTextWin::WouldOverflowPage(const TextLineView& line) {
  const int textBytes = line.length - 1;
  const std::uint8_t k = line.key;
  const std::uint8_t k2 = static_cast<std::uint8_t>(k + textKeyTerm);
  const std::uint8_t* text = line.text + 1;
  int x = page.penX;
  int y = page.penY;
  int j = page.lineCount;
  const int w = metrics_.charWidth;
  for (int i = 0; i + 1 < textBytes; i += 2) {
    const bool lastPair = i + 3 >= textBytes;
    const bool nextEnds =
        !lastPair && ((text[i + 2] ^ k) == kLineEnd || (text[i + 3] ^ k2) == kLineEnd);
    if ((text[i] ^ k) < 0x80 || lastPair || nextEnds)
      return 0;
    if (y + metrics_.charHeight + metrics_.lineGap >= page.areaBottom) {
      page.fitCheck = 0;
      return 1;
    }
    if (x + 2 * w >= page.areaRight) {
      if (j >= metrics_.lineLimit) {
        page.fitCheck = 0;
        return 1;
      }
      x = page.areaLeft;
      y += metrics_.charHeight + metrics_.lineGap;
      ++j;
    } else {
      x += w + metrics_.advanceExtra;
    }
  }
  return 0;
}

int CTextWin::BreakBeforeForbidden(const TextLineView& line) {
  const int textBytes = line.length - 1;
  const int next = page.readPosition + 2;
  if (next + 1 >= textBytes)
    return 0;
  const std::uint8_t k = line.key;
  const std::uint8_t d1 = line.text[1 + next] ^ k;
  const std::uint8_t d2 = line.text[2 + next] ^ static_cast<std::uint8_t>(k + textKeyTerm);
  if (d1 == kLineEnd)
    return 0;
  const int c = KinsokuClass(d1 * 256u + d2);
  if (c == 0 || page.penX + 2 * (metrics_.charWidth + metrics_.advanceExtra) < page.areaRight)
    return 0;
  if (Rows().RowFollows()) {
    ++page.lineCount;
    ++page.secondLineCount;
    page.penY += metrics_.charHeight + metrics_.lineGap;
    page.penX = page.areaLeft;
    page.pageText.push_back(static_cast<char>(kLineEnd));
    page.pageText.push_back(static_cast<char>(kLineEnd));
    return 0;
  }
  // An empty page has nothing to wait over: the pair is typed where it is.
  if (!Rows().HoldsText())
    return 0;
  // The last row of a full page: the reader gets the click first, and the pair starts the
  // next page.
  PlaceWaitIcon(metrics_.charWidth, metrics_.charHeight);
  page.penX = page.areaLeft;
  BeginClickWait();
  return c;
}

int CTextWin::KinsokuClass(unsigned code) const {
  return kinsoku_.BreakClass(code);
}

void CTextWin::CheckWaitChar(unsigned code) {
  if (kinsoku_.Waits(code))
    waitAccumulator = -10 * speed_.ms;
}

void CTextWin::PlaceWaitIcon(int w, int h) {
  if (page.layout == 0 && windowIconFixed == 1) {
    waitIconX = windowIconX;
    waitIconY = windowIconY;
  } else if (page.layout == 1 && fullScreenIconFixed == 1) {
    waitIconX = fullScreenIconX;
    waitIconY = fullScreenIconY;
  } else {
    const int c = page.penX + metrics_.advanceExtra + w + 2 * weightStep;
    if (c + 32 < page.areaRight) {
      waitIconX = c;
      waitIconY = page.penY;
    } else {
      waitIconX = page.areaLeft;
      waitIconY = page.penY + h + metrics_.lineGap;
    }
  }
  if (clickWaitIcon != nullptr) {
    clickWaitIcon->x = waitIconX;
    clickWaitIcon->y = waitIconY;
    clickWaitIcon->Rewind();
  }
  page.iconPlaced = 1;
}

void CTextWin::NewLine() {
  page.penX = page.areaLeft;
  page.penY += metrics_.charHeight + metrics_.lineGap;
  ++page.lineCount;
  ++page.secondLineCount;
}

void CTextWin::NewPage() {
  if (page.penY - page.areaTop > 0)
    page.usedHeight = page.penY - page.areaTop;
  page.lineCount = 0;
  page.secondLineCount = 0;
  page.placeIconOnRedraw = 0;
  page.autoCountedLength = 0;
  page.penX = page.areaLeft;
  page.penY = page.areaTop;
  page.pageShown = 1;
  page.pageFull = 0;
}

void CTextWin::EndPage() {
  if (backlog.Append(page.pageText, page.usedHeight) == 1)
    backlog.AppendVoice(page.voiceNumber);
  page.voiceNumber = -1;
  page.previousPageText = page.pageText;
  page.pageText.clear();
}

void CTextWin::BeginClickWait() {
  if (!Rows().HoldsText())
    return;
  page.clickWait = 1;
  page.pageShown = 1;
  speed_.ms = speed_.chosenMs;
}

std::int64_t CTextWin::AutoWaitMs() const {
  const auto length = static_cast<std::int64_t>(page.pageText.size());
  return (length - page.autoCountedLength) / 2 * static_cast<std::int64_t>(autoMode.WaitPerChar());
}

}  // namespace quill
