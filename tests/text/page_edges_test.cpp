// Text at the edges of the page: a window of one row, and the last row that the text area's
// bottom allows, typed, passed by a fast-forward and seen on the presented frame.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "support/script_game.h"

namespace quill {
namespace {

const std::string kEnd = "\xFE\xFE";
const std::string kHalt = "@halt\nGotoLine @halt\n";

// The message window's keys with rows of nine characters (the right edge at 330) and the given
// rows a page ("M:") and bottom ("AB:"); "AH:" holds "。".
test::ScriptGameOptions Window(int rows, int bottom) {
  test::ScriptGameOptions o = test::MessageWindowKeys();
  for (auto& [key, value] : o.keys) {
    if (key == "AR:")
      value = 330;
    else if (key == "M:")
      value = rows;
    else if (key == "AB:")
      value = bottom;
  }
  o.lineBreaking[0] = "AH:\x81\x42";
  return o;
}

struct Game {
  Game(const std::string& script, test::ScriptGameOptions options)
      : g({{0, "MsgWindowShow\n" + script + kHalt}}, std::move(options)) {}
  CTextWin& Win() { return g.Engine().textWin; }
  std::string Sjis(const char* s) { return g.Engine().Platform().codec.Utf8ToSjis(s); }
  // Every line read, the game fast-forwards to its end.
  void FastForward() {
    for (int key = 0; key < 20; ++key)
      g.Engine().readMarks.SetMark(0, key, 1);
    g.Engine().fastForward.StartToUnread();
    g.Run(60);
  }
  // Typed at 10 ms a character until the page waits for a click.
  bool RunToWait() {
    Win().ChooseTextSpeed(10);
    for (int i = 0; i < 400 && !Win().WaitsForClick(); ++i)
      g.game.Step(16);
    return Win().WaitsForClick();
  }
  void Click() {
    g.game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(600, 300)});
    g.game.Step(16);
  }
  // Pixels of the back buffer, or of the frame presented from it, as 0x00RRGGBB.
  std::vector<std::uint32_t> Pixels(const platform::Rect& r, bool presented) {
    const CDraw& d = g.Engine().draw;
    std::vector<std::uint32_t> px;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        const std::uint8_t* p = d.Bits() + ((d.Height() - 1 - y) * d.Width() + x) * 3;
        px.push_back(presented ? g.game.Platform().window.Surface().PixelAt(x, y)
                               : (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0]);
      }
    }
    return px;
  }
  // The page as the player sees it: the window's rows, from the ruby above the first to two rows
  // below the text area, are those of a window that typed only `line` (the back buffer), and
  // what the text drew in the text area is on the presented frame.
  void ExpectShowsAlone(const char* line, const test::ScriptGameOptions& options) {
    Game alone(std::string("> ") + line + "\n", options);
    alone.Win().ChooseTextSpeed(10);
    for (int i = 0; i < 100; ++i)
      alone.g.game.Step(16);
    const platform::Rect rows{90, 520, 360, 680};
    EXPECT_TRUE(Pixels(rows, false) == alone.Pixels(rows, false)) << line;
    // Every pixel the text changed in the text area has been presented.
    const platform::Rect area = Win().TextAreaWithReach();
    const std::uint32_t scene = Pixels({640, 100, 641, 101}, false)[0];
    const std::vector<std::uint32_t> shown = Pixels(area, true);
    const std::vector<std::uint32_t> drawn = Pixels(area, false);
    int unshown = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      unshown += drawn[i] != scene && shown[i] != drawn[i];
    EXPECT_EQ(unshown, 0) << line;
  }
  test::ScriptGame g;
};

const char kOneRowScript[] =
    "> あいうえおかきくけ\n> こさしすせそたちつてとな\nPageWait\n> に\nPageWait\n";

TEST(PageEdges, AOneRowWindowWaitsWhenItsRowIsFullAndTheRestStartsTheNextPage) {
  const test::ScriptGameOptions oneRow = Window(1, 710);
  Game c(kOneRowScript, oneRow);
  ASSERT_TRUE(c.RunToWait());
  EXPECT_EQ(c.Win().PageText(), c.Sjis("あいうえおかきくけ"));  // a line that fills the row
  c.Click();
  ASSERT_TRUE(c.RunToWait());
  EXPECT_EQ(c.Win().PageText(), c.Sjis("こさしすせそたちつ"));  // the row a longer line fills
  // On a clean row: nothing of the page before, nothing typed over.
  c.ExpectShowsAlone("こさしすせそたちつ", Window(4, 710));
  c.Click();
  ASSERT_TRUE(c.RunToWait());
  EXPECT_EQ(c.Win().PageText(), c.Sjis("てとな") + kEnd);
  c.ExpectShowsAlone("てとな", Window(4, 710));
  c.Click();
  ASSERT_TRUE(c.RunToWait());
  EXPECT_EQ(c.Win().PageText(), c.Sjis("に") + kEnd);
  EXPECT_EQ(c.Win().History().Texts(),
            (std::deque<std::string>{c.Sjis("あいうえおかきくけ"), c.Sjis("こさしすせそたちつ"),
                                     c.Sjis("てとな") + kEnd}));
}

TEST(PageEdges, AFastForwardPutsEachFullRowOfAOneRowWindowInTheBacklogAndStopsAtTheUnreadWait) {
  Game read(kOneRowScript, Window(1, 710));
  read.FastForward();
  EXPECT_EQ(
      read.Win().History().Texts(),
      (std::deque<std::string>{read.Sjis("あいうえおかきくけ"), read.Sjis("こさしすせそたちつ"),
                               read.Sjis("てとな") + kEnd, read.Sjis("に") + kEnd}));

  // Nothing read: the fast-forward stops at the page wait after the full row, which waits there.
  Game unread("> あいうえおかきくけ\nPageWait\n> こ\nPageWait\n", Window(1, 710));
  unread.g.Engine().fastForward.StartToUnread();
  for (int i = 0; i < 40 && unread.g.Engine().fastForward.SkipToUnread() == 1; ++i)
    unread.g.game.Step(16);
  EXPECT_EQ(unread.g.Engine().fastForward.SkipToUnread(), 2);
  ASSERT_TRUE(unread.Win().WaitsForClick());
  EXPECT_EQ(unread.Win().PageText(), unread.Sjis("あいうえおかきくけ"));
  unread.ExpectShowsAlone("あいうえおかきくけ", Window(4, 710));
  unread.Click();
  ASSERT_TRUE(unread.RunToWait());
  EXPECT_EQ(unread.Win().PageText(), unread.Sjis("こ") + kEnd);
  EXPECT_EQ(unread.Win().History().Texts(),
            (std::deque<std::string>{unread.Sjis("あいうえおかきくけ")}));
}

TEST(PageEdges, WhatMissesTheLastRowTheAreasBottomAllowsStartsTheNextPage) {
  // Rows at y 540 and 570: the text area's bottom at 600 allows no third, though the line limit
  // would. A ruby group after seven characters of the second row does not fit it, nor does a
  // character after eight that "。" follows.
  const test::ScriptGameOptions twoRows = Window(10, 600);
  struct Case {
    const char* what;
    const char* line;
    const char* firstPage;
    std::string nextPage;  // in the codec's Shift-JIS, built below
  };
  Game codec("", twoRows);
  const std::string ruby = "\xFF\xFF\x03" + codec.Sjis("かんじ") + "\x02" + codec.Sjis("漢字");
  const Case cases[] = {
      {"ruby", "あいうえおかきくけこさしすせそた{かんじ|漢字}", "あいうえおかきくけこさしすせそた",
       ruby + kEnd},
      {"kinsoku", "あいうえおかきくけこさしすせそたちつ。", "あいうえおかきくけこさしすせそたち",
       codec.Sjis("つ。") + kEnd},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string script = std::string("> ") + k.line + "\nPageWait\n";
    Game typed(script, twoRows);
    ASSERT_TRUE(typed.RunToWait());
    EXPECT_EQ(typed.Win().PageText(), typed.Sjis(k.firstPage));
    // Nothing below the area, and no ruby over the row above.
    typed.ExpectShowsAlone(k.firstPage, twoRows);
    typed.Click();
    ASSERT_TRUE(typed.RunToWait());
    EXPECT_EQ(typed.Win().PageText(), k.nextPage);
    EXPECT_EQ(typed.Win().History().Texts(), (std::deque<std::string>{typed.Sjis(k.firstPage)}));

    Game passed(script, twoRows);
    passed.FastForward();
    EXPECT_EQ(passed.Win().History().Texts(),
              (std::deque<std::string>{passed.Sjis(k.firstPage), k.nextPage}));
  }
}

}  // namespace
}  // namespace quill
