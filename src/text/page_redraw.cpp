// Drawing the current page again from its page text: after the screen under the window changed,
// after a menu script, in the backlog view. The walk repeats the typing's line layout, wrap test
// included: the page text carries no mark where typing wrapped at the right edge, so a redraw
// that wrapped earlier than typing would push a full page's last characters off the page. Every
// line end in the page text stands for one line typing advanced, blank lines included.
#include "animation/animation_set.h"
#include "text/c_text_win.h"

namespace quill {
namespace {

constexpr std::uint8_t kLineEnd = 0xFE;
constexpr std::uint8_t kRubyMark = 0xFF;

}  // namespace

int CTextWin::DrawPage(DCDC& renderer) {
  TextPageState& p = page;
  changedRect = {p.areaLeft, p.areaTop, 0, 0};
  // The page keeps the colour it was typed in (the window's or the player's); only a backlog
  // page that carries a voice stands out in the hover colour.
  const COLORREF typedColour = options_.textColour;
  const bool voiced = backlogView != 0 && backlog.VoiceAtScroll() != -1;
  if (voiced) {
    options_.textColour = itemColours_.hoverColour;
    BuildColorTables();
  }
  const std::string& text = p.pageText;
  if (!text.empty()) {
    p.penX = p.areaLeft;
    p.penY = p.areaTop;
    p.lineCount = 0;
  }
  redraw = 1;
  const int w = metrics_.charWidth;
  const int h = metrics_.charHeight;
  auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  auto placeIcon = [&] {
    if (p.placeIconOnRedraw == 1)
      PlaceWaitIcon(w, h);
  };
  std::size_t i = 0;
  while (i + 1 < text.size()) {
    const std::uint8_t b0 = byteAt(i);
    const std::uint8_t b1 = byteAt(i + 1);
    if (b0 == kRubyMark && b1 == kRubyMark) {
      // Counts from a save are not trusted: a group that claims more than the text ends it.
      std::size_t q = i + 2;
      if (q >= text.size())
        break;
      const std::size_t rubyCount = byteAt(q++);
      if (q + 2 * rubyCount >= text.size())
        break;
      const std::string ruby = text.substr(q, 2 * rubyCount);
      q += 2 * rubyCount;
      const int baseCount = byteAt(q++);
      if (q + 2 * static_cast<std::size_t>(baseCount) > text.size())
        break;
      const int pitch =
          rubyCount > 0 ? baseCount * (w + metrics_.advanceExtra) / static_cast<int>(rubyCount) : 0;
      const RubyRow row = Rows().PlaceRubyGroup(baseCount, i > 0);
      if (row == RubyRow::kNextPage) {
        placeIcon();
        NewPage();
        break;
      }
      const int rememberedInstant = speed_.instant;
      speed_.instant = 1;
      if (row == RubyRow::kNextRow)
        NewLine();
      DrawRuby(pitch, baseCount, ruby, renderer);
      for (int c = 0; c < baseCount; ++c, q += 2) {
        DrawClearChar(renderer, byteAt(q) * 256u + byteAt(q + 1), 0);
        p.penX += w + metrics_.advanceExtra;
      }
      speed_.instant = rememberedInstant;
      i = q;
      continue;
    }
    if (b0 == kLineEnd || b1 == kLineEnd) {
      i += 2;
      // A page that ends with its last line keeps the pen where typing left it; only text that
      // has no row left starts a new page. Text after a line end on the last row is what a
      // kinsoku break put there: the break takes a row as a wrap does.
      const bool more = i + 1 < text.size();
      const bool rowFollows = Rows().RowFollows();
      p.penX = p.areaLeft;
      p.penY += metrics_.lineGap + h;
      ++p.lineCount;
      if (!more)
        break;
      if (!rowFollows) {
        placeIcon();
        NewPage();
        break;
      }
      continue;
    }
    placeIcon();
    DrawClearChar(renderer, b0 * 256u + b1, 0);
    i += 2;
    if (Rows().CharFitsAfterPen()) {
      p.penX += w + metrics_.advanceExtra;
      continue;
    }
    p.penX = p.areaLeft;
    // Typing keeps the pen on the last row of a full page; what follows starts the next page.
    if (!Rows().RowFollows()) {
      if (i + 1 < text.size()) {
        placeIcon();
        NewPage();
      }
      break;
    }
    ++p.lineCount;
    p.penY += h + metrics_.lineGap;
  }
  if (voiced) {
    options_.textColour = typedColour;
    BuildColorTables();
  }
  redraw = 0;
  return 1;
}

bool CTextWin::PageRedrawWanted() const {
  if (windowKind == 2)
    return shown != 0 || page.rememberedLayout != -1;
  if (shown == 0)
    return false;
  return windowKind != 1 || (windowSet != nullptr && windowSet->shownFlag != 0);
}

int CTextWin::Redraw(DCDC& renderer) {
  if (shown == 0 && page.rememberedLayout == -1)
    return 0;
  const int drawn = DrawPage(renderer);
  page.iconPlaced = 0;
  page.placeIconOnRedraw = 0;
  return drawn;
}

}  // namespace quill
