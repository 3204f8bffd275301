/*
 * Runs small script games and checks how pageFlow moves the state that the text window, the
 * fast-forward switches and the auto-advance counter hold between them. Leaving a page, starting
 * and ending skip mode, and updating the caption are called directly on the engine, not through
 * player input. Each table case builds its own game, so no flag or page history carries over from
 * the case before.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/script_game.h"

namespace quill {
namespace {

// The script jumps back to its own label, so a game that reaches it keeps running and shows no
// further page.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// A shown page waiting for a click after "あ".
struct WaitingPage {
  WaitingPage()
      : g({{0, std::string("MsgWindowShow\n> あ\nPageWait\n") + kHalt}},
          test::MessageWindowKeys()) {
    g.Engine().textWin.ChooseTextSpeed(0);
    // The bound of 200 steps ends the loop even if the page never comes to its wait.
    for (int i = 0; i < 200 && !g.Engine().textWin.WaitsForClick(); ++i)
      g.game.Step(16);
  }
  test::ScriptGame g;
};

TEST(PageFlow, GoingPastAPageClearsItOnlyInTheNormalMode) {
  struct Case {
    ExecutiveMode mode;
    bool cleared;
  };
  for (const Case k : {Case{ModeNormal, true}, Case{ModeChoice, false}, Case{ModeSystem, false}}) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    WaitingPage p;
    MainExecutive& e = p.g.Engine();
    ASSERT_TRUE(e.textWin.PageShown());
    // A count other than 0 goes in first, so the 0 read after SkipPage shows a reset.
    e.textWin.AutoAdvance().Count(700);
    e.pageFlow.SkipPage(k.mode);
    EXPECT_EQ(e.textWin.AutoAdvance().Counted(), 0);  // the count starts again in every mode
    EXPECT_EQ(e.textWin.WaitsForClick(), !k.cleared);
    EXPECT_EQ(e.textWin.PageText().empty(), k.cleared);
    // A cleared page moves into the history as one entry; a kept page adds none.
    EXPECT_EQ(e.textWin.History().Texts().size(), k.cleared ? 1u : 0u);
  }
}

TEST(PageFlow, SkipModeStartsOnAReadLineOrWhileUnreadMaySkipAndEndsWithTheWindowsSkip) {
  struct Case {
    bool lineRead;
    int skipUnread;
    int started;
  };
  for (const Case k : {Case{false, 0, 0}, Case{true, 0, 1}, Case{false, 1, 1}}) {
    SCOPED_TRACE(std::to_string(k.lineRead) + " " + std::to_string(k.skipUnread));
    test::ScriptGame g({{0, kHalt}});
    MainExecutive& e = g.Engine();
    g.Run(2);
    // Both branches set the mark outright, so the result doesn't depend on what the two passes
    // left.
    if (k.lineRead)
      e.readMarks.MarkCurrentRead();
    else
      e.readMarks.ForgetCurrentLine();
    e.fastForward.SetSkipUnread(k.skipUnread);
    e.pageFlow.StartSkip();
    EXPECT_EQ(e.fastForward.SkipMode(), k.started);
    EXPECT_EQ(e.textWin.Skipping(), k.started == 1);
    e.pageFlow.EndSkip();
    EXPECT_EQ(e.fastForward.SkipMode(), 0);
    EXPECT_FALSE(e.textWin.Skipping());
  }
}

TEST(PageFlow, AutoModeSwitchedOnEndsSkipModeAndMarksTheTitle) {
  test::ScriptGame g({{0, kHalt}});
  MainExecutive& e = g.Engine();
  g.Run(2);
  platform::Window* window = e.MainWindow();
  e.fastForward.SetSkipUnread(1);
  e.pageFlow.StartSkip();
  ASSERT_EQ(e.fastForward.SkipMode(), 1);
  e.textWin.AutoAdvance().SetFlag(0);
  e.pageFlow.UpdateCaption(window, "Game");
  EXPECT_EQ(e.fastForward.SkipMode(), 1);  // off: skip mode stays
  EXPECT_EQ(g.game.Platform().window.Title(), "Game");
  // The flag goes in as 2 and is 1 after UpdateCaption, the same call that ends skip mode.
  e.textWin.AutoAdvance().SetFlag(2);
  e.pageFlow.UpdateCaption(window, "Game");
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 1);
  EXPECT_NE(g.game.Platform().window.Title(), "Game");
  EXPECT_NE(g.game.Platform().window.Title().find("Game"), std::string::npos);
  e.pageFlow.UpdateCaption(nullptr, "Other");  // no window: no title
  EXPECT_EQ(g.game.Platform().window.Title().find("Other"), std::string::npos);
}

}  // namespace
}  // namespace quill
