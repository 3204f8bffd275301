#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/message_text.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

const std::string kLineEnd = "\xFE\xFE";

class PageRedraw : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    f.win.ChooseTextSpeed(0);
  }
  CTextWin& Win() { return f.win; }
  int Pitch() const { return f.win.Metrics().charHeight + f.win.Metrics().lineGap; }
  // The characters typing (and so the redraw) puts on one line before it wraps.
  int LineCapacity() const {
    const CTextWin& w = f.win;
    int x = w.TextArea().left;
    int count = 1;
    while (x + 2 * w.Metrics().charWidth < w.TextArea().right) {
      x += w.Metrics().charWidth + w.Metrics().advanceExtra;
      ++count;
    }
    return count;
  }
  std::vector<std::uint8_t> Screen() const {
    const std::uint8_t* p = f.screen.Bits();
    return {p, p + f.screen.SurfaceWidth() * f.screen.SurfaceHeight() * 3};
  }
  // What the page holds and where its pen stands.
  struct PageLayout {
    std::string text;
    int lines, penX, penY;
  };
  PageLayout Now() { return {Win().PageText(), Win().LineCount(), Win().PenX(), Win().PenY()}; }
  test::TextWindowFixture f;
};

TEST_F(PageRedraw, ThePageIsDrawnAgainAsItWasTypedBlankLineAndColourIncluded) {
  // A colour other than white (the window's or the player's) takes the gradient: a redraw in
  // any other colour would change the pixels.
  constexpr COLORREF kColour = 0x3C1414;
  f.ChangeOptions([](TextOptions& o) { o.textColour = kColour; });
  f.Fill(0x203040);
  f.TypeAll(f.Line("あいう"), 10);
  f.TypeAll(f.Line(""), 10);
  f.TypeAll(f.Line("かきくけこ"), 10);
  const std::vector<std::uint8_t> typed = Screen();
  const PageLayout after = Now();
  ASSERT_EQ(after.lines, 3);
  f.Fill(0x203040);
  EXPECT_EQ(Win().Redraw(f.screen), 1);
  EXPECT_TRUE(Screen() == typed);
  EXPECT_EQ(Win().PenX(), after.penX);
  EXPECT_EQ(Win().PenY(), after.penY);
  EXPECT_EQ(Win().LineCount(), after.lines);
  EXPECT_EQ(Win().Options().textColour, kColour);
  // Typing at a pace after the redraw changes only the character it types.
  Win().ChooseTextSpeed(10);
  ASSERT_EQ(Win().OutputText(f.screen, f.Line("さし").View(), 10), 1);
  EXPECT_EQ(Win().ChangedRect().top, after.penY);
  EXPECT_EQ(Win().ChangedRect().left, after.penX);
}

TEST_F(PageRedraw, AFullPageOfLinesThatWrapAtTheEdgeIsRedrawnAsTyped) {
  // Characters advance 24 pixels from x = 100; typing wraps after the character at x when
  // x + 2 * 23 >= 1180, so after the 45th. Four such lines fill the page; the page text holds
  // no mark at those wraps.
  ASSERT_EQ(Win().Metrics().charWidth + Win().Metrics().advanceExtra, 24);
  ASSERT_EQ(Win().Metrics().lineLimit, 3);
  ASSERT_EQ(LineCapacity(), 45);
  const char* rows[] = {"あ", "い", "う", "え"};
  f.Fill(0x203040);
  for (const char* row : rows) {
    std::string text;
    for (int i = 0; i < 45; ++i)
      text += row;
    f.TypeAll(f.Line(text), 10);
  }
  ASSERT_TRUE(Win().WaitsForClick());  // the page is full
  const std::vector<std::uint8_t> typed = Screen();
  f.Fill(0x203040);
  Win().Redraw(f.screen);
  EXPECT_TRUE(Screen() == typed);
}

TEST_F(PageRedraw, TheSkipLayoutWrapsWhereTypingDoes) {
  std::string full;
  for (int i = 0; i < 45; ++i)
    full += "あ";
  const test::TextLine lines[] = {f.Line(full), f.Line("いう")};
  for (const test::TextLine& line : lines)
    f.TypeAll(line, 10);
  const PageLayout typed = Now();
  Win().ResetPage();
  Win().MovePen(Win().TextArea().left, Win().TextArea().top);
  for (const test::TextLine& line : lines)
    while (Win().SkipText(line.View(), 10) != 0) {
    }
  EXPECT_EQ(Win().PageText(), typed.text);
  EXPECT_EQ(Win().LineCount(), typed.lines);
  EXPECT_EQ(Win().PenX(), typed.penX);
  EXPECT_EQ(Win().PenY(), typed.penY);
}

TEST_F(PageRedraw, EachLineEndBreaksOneLineAndOnlyTextThatDoesNotFitStartsANewPage) {
  // Rows 30 pixels apart from y = 520; four rows (line counts 0 to 3) on the page.
  ASSERT_EQ(Pitch(), 30);
  ASSERT_EQ(Win().Metrics().lineLimit, 3);
  const std::string a = f.Sjis("あ");
  std::string fullLine;
  for (int i = 0; i < LineCapacity(); ++i)
    fullLine += a;
  struct Case {
    std::string text;
    int lines;
    int penY;
  };
  const Case cases[] = {
      {a + kLineEnd + a, 1, 550},
      {a + kLineEnd + kLineEnd + a, 2, 580},  // a blank line
      {a + kLineEnd + kLineEnd + kLineEnd + a, 3, 610},
      {fullLine + a, 1, 550},             // the wrap leaves no mark
      {fullLine + kLineEnd + a, 2, 580},  // a wrapped line, then a blank one
      {a + kLineEnd + a + kLineEnd + a + kLineEnd + a + kLineEnd, 4, 640},  // a full page
      {a + kLineEnd + a + kLineEnd + a + kLineEnd + a + kLineEnd + a, 0, 520},
  };
  for (const Case& c : cases) {
    Win().SetPageText(c.text);
    Win().Redraw(f.screen);
    EXPECT_EQ(Win().LineCount(), c.lines) << c.text.size();
    EXPECT_EQ(Win().PenY(), c.penY) << c.text.size();
  }
}

TEST_F(PageRedraw, AHiddenWindowWithoutARememberedLayoutDrawsNothing) {
  Win().SetPageText(f.Sjis("あ"));
  Win().MarkHidden();
  f.Fill(0);
  const std::vector<std::uint8_t> before = Screen();
  EXPECT_EQ(Win().Redraw(f.screen), 0);
  EXPECT_EQ(Screen(), before);
  // A layout of the moment remembers the window layout; its page is drawn.
  Win().SwitchLayoutForNow(0);
  Win().SetPageText(f.Sjis("あ"));
  EXPECT_EQ(Win().Redraw(f.screen), 1);
  EXPECT_NE(Screen(), before);
  EXPECT_FALSE(Win().IconPlaced());
}

// Rows of nine characters at y 520 and 550: the text area's bottom at 580 allows no third,
// though the line limit would. "AH:" holds "。".
TEST(PageRedrawAtTheBottom, AKinsokuBreakOntoTheLastRowIsRedrawnThereAndAGroupWithoutARowIsNot) {
  test::TextWindowFixture f;
  f.keys.AR = 330;
  f.keys.AB = 580;
  f.keys.M = 10;
  f.keys.record2 = "AH:" + f.Sjis("。");
  f.Start();
  f.win.ChooseTextSpeed(0);
  const auto screen = [&f] {
    const std::uint8_t* p = f.screen.Bits();
    return std::vector<std::uint8_t>(p, p + f.screen.SurfaceWidth() * f.screen.SurfaceHeight() * 3);
  };
  // "け" and the "。" after it do not both fit the first row: the break takes the last row, and
  // the redraw puts them there again.
  f.Fill(0);
  f.TypeAll(f.Line("あいうえおかきくけ。"), 0);
  ASSERT_EQ(f.win.PageText(), f.Sjis("あいうえおかきく") + kLineEnd + f.Sjis("け。") + kLineEnd);
  const std::vector<std::uint8_t> typed = screen();
  f.Fill(0);
  f.win.Redraw(f.screen);
  EXPECT_TRUE(screen() == typed);

  // A page text whose ruby group misses the last row (a page from a larger text area): the redraw
  // stops before the group, as typing would have begun the next page with it; nothing of it lands
  // below the area or over the row above.
  const std::string rows = f.Sjis("あいうえおかきくけこさしすせそた");
  f.win.SetPageText(rows);
  f.Fill(0);
  f.win.Redraw(f.screen);
  const std::vector<std::uint8_t> withoutGroup = screen();
  f.win.SetPageText(rows + kit::RubyGroup(f.Sjis("かんじ"), f.Sjis("漢字")) + kLineEnd);
  f.Fill(0);
  f.win.Redraw(f.screen);
  EXPECT_TRUE(screen() == withoutGroup);
  EXPECT_EQ(f.win.PenY(), f.keys.AT);  // the group starts the next page
}

}  // namespace
}  // namespace quill
