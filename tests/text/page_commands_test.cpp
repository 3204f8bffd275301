/*
 * Runs short scripts through a whole game and checks what the page and fast-forward commands leave
 * in the text window, its backlog and the skip states. A script usually brackets the command under
 * test with SetVar, so the value of $1 tells how far it got. Tests step the game until a wait or
 * an ended skip, then read the engine directly. Read marks, text speed and skip states are set
 * before the first step, since the script acts on them as soon as it runs.
 */
#include <gtest/gtest.h>

#include "resources/engine_strings.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

// A loop onto its own label keeps the script running without doing more, so the state can be read
// after any number of passes. It has to come last, as nothing after it is reached.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// Runs until the page waits for a click (or the passes run out).
void RunToClickWait(test::ScriptGame& g) {
  CTextWin& w = g.Engine().textWin;
  // The wait is tested before the first step: if the page already waits, no pass runs, so a test
  // must end one wait before it calls this for the next. The limit of 200 keeps a script that does
  // not wait from hanging, but it is not reported; the checks after the call have to notice it.
  for (int i = 0; i < 200 && !w.WaitsForClick(); ++i)
    g.game.Step(16);
}

TEST(PageCommands, PageWaitHoldsAPageWithTextAndPassesAnEmptyOne) {
  test::ScriptGame g({{0, std::string("MsgWindowShow\nPageWait\nSetVar $1 1\n> あ\nPageWait\n") +
                              "SetVar $1 2\n" + kHalt}},
                     test::MessageWindowKeys());
  g.Engine().textWin.ChooseTextSpeed(0);
  RunToClickWait(g);
  // $1 would still be 0 if the first PageWait had held, and 2 if the second had not.
  EXPECT_EQ(g.Engine().GetVariable(1), 1);  // the empty page did not wait
  EXPECT_TRUE(g.Engine().textWin.PageShown());
  g.Run(5);
  EXPECT_EQ(g.Engine().GetVariable(1), 1);
}

TEST(PageCommands, ClearMessageAllLeavesNoBacklogEntry) {
  test::ScriptGame g(
      {{0, std::string("MsgWindowShow\n> あ\nClearMessageAll\n> い\nClearMessage\n") + kHalt}},
      test::MessageWindowKeys());
  g.Engine().textWin.ChooseTextSpeed(0);
  g.Run(30);
  const CTextWin& w = g.Engine().textWin;
  ASSERT_EQ(w.History().Texts().size(), 1u);
  // The one entry is the text ended by ClearMessage. An entry for the first line would make the
  // size 2.
  EXPECT_EQ(w.History().Texts()[0], g.Engine().Platform().codec.Utf8ToSjis("い") + "\xFE\xFE");
}

TEST(PageCommands, TheCheckpointPutsThePageBackAsItWas) {
  test::ScriptGame g({{0, std::string("MsgWindowShow\n> まえ\nCheckpointPage\n> あと\n") +
                              "ClickWait\nRebuildTextWindow\n" + kHalt}},
                     test::MessageWindowKeys());
  CTextWin& w = g.Engine().textWin;
  w.ChooseTextSpeed(0);
  RunToClickWait(g);
  const std::string before = g.Engine().Platform().codec.Utf8ToSjis("まえ") + "\xFE\xFE";
  ASSERT_EQ(w.PageText(), before + g.Engine().Platform().codec.Utf8ToSjis("あと") + "\xFE\xFE");
  w.History().ScrollBack();  // the backlog menu pages back
  // Ending the wait here lets the script go on to RebuildTextWindow. The text typed after
  // CheckpointPage goes and only the first line with its end mark is left.
  w.EndClickWait();
  g.Run(4);
  EXPECT_EQ(w.PageText(), before);
  EXPECT_EQ(w.History().ScrollPosition(), -1);
}

TEST(PageCommands, AGoPastClearsAShownPageAndEndsAClickWaitInsideOne) {
  test::ScriptGame g({{0, std::string("MsgWindowShow\n> あ\nClickWait\n> い\nPageWait\n") + kHalt}},
                     test::MessageWindowKeys());
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.ChooseTextSpeed(0);
  // AdvancePage is called straight on the window, so no input and no game step comes between a
  // call and its checks. Its result is true only for the call that clears a shown page.
  const auto goPast = [&] {
    return w.AdvancePage(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting(), false,
                         false);
  };
  const std::string a = e.Platform().codec.Utf8ToSjis("あ") + "\xFE\xFE";
  const std::string i = e.Platform().codec.Utf8ToSjis("い") + "\xFE\xFE";
  RunToClickWait(g);
  // ClickWait and PageWait both make WaitsForClick() true; PageShown() tells them apart and
  // decides whether the text stays or goes into the backlog.
  ASSERT_FALSE(w.PageShown());
  EXPECT_FALSE(goPast());  // the click wait inside the page ends, its text stays
  EXPECT_FALSE(w.WaitsForClick());
  EXPECT_EQ(w.PageText(), a);
  EXPECT_FALSE(goPast());  // nothing waits: nothing happens
  RunToClickWait(g);
  ASSERT_TRUE(w.PageShown());
  EXPECT_TRUE(goPast());  // the shown page goes into the backlog
  EXPECT_FALSE(w.WaitsForClick());
  EXPECT_FALSE(w.PageShown());
  EXPECT_TRUE(w.PageText().empty());
  ASSERT_EQ(w.History().Texts().size(), 1u);
  // Both lines form one entry, because going past the click wait left the first on the page.
  EXPECT_EQ(w.History().Texts()[0], a + i);
}

TEST(PageCommands, AutoToggleFlipsTheSavedStateAndSetsTheCaption) {
  test::ScriptGame g({{0, std::string("AutoToggle\n") + kHalt}});
  MainExecutive& e = g.Engine();
  // Off while a menu runs, kept as on.
  e.textWin.AutoAdvance().SetFlag(1);
  // The flag is now 0 while the kept state is on. The toggle turns the kept state off, so the flag
  // ends at 0; flipping the flag itself would have given 1.
  e.textWin.AutoAdvance().SuspendForMenu();
  g.Run(2);
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 0);
  EXPECT_EQ(g.game.Platform().window.Title(), e.caption.Text());
}

TEST(PageCommands, TheLayoutSwitchesReadTheirTransitionForEveryWindowKind) {
  // One transition is a literal and the other comes from a variable. $1 reaches 2 only if the
  // script gets past both switches.
  test::ScriptGame g({{0, std::string("FullScreenTextOn 9999\nSetVar $1 1\n") +
                              "FullScreenTextOff $2\nSetVar $1 2\n" + kHalt}},
                     test::MessageWindowKeys());
  g.Run(6);
  MainExecutive& e = g.Engine();
  EXPECT_EQ(e.GetVariable(1), 2);
  EXPECT_EQ(e.textWin.FullScreenTextLayout(), 0);
  EXPECT_EQ(e.textWin.Layout(), 0);
  EXPECT_TRUE(e.textWin.Shown());
}

TEST(FastForward, EndSkipAllWithoutAFastForwardOnlyEndsSkipMode) {
  test::ScriptGame g({{0, std::string("EndSkipAll\n") + kHalt}});
  MainExecutive& e = g.Engine();
  e.fastForward.StartSkipMode();
  e.textWin.SetSkip(1);
  g.Run(2);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
  EXPECT_FALSE(e.textWin.Skipping());
  // Both stay 0: a skip that was not running does not take the value 2, which marks a skip to
  // unread text that has ended.
  EXPECT_EQ(e.fastForward.SkipToChoice(), 0);
  EXPECT_EQ(e.fastForward.SkipToUnread(), 0);
}

TEST(FastForward, SkipToUnreadAsksAndStartsOnlyWithReadTextAfterTheMenu) {
  struct Case {
    const char* what;
    int answer;
    int menuNextLineRead;
    int skipToUnread;
  };
  const Case cases[] = {
      {"No", IDNO, 1, 0},
      {"Yes, but the menu's page is followed by unread text", IDYES, 0, 0},
      {"Yes, with read text to pass over", IDYES, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScriptGame g({{0, std::string("SkipToUnread\n") + kHalt}}, test::MessageWindowKeys());
    MainExecutive& e = g.Engine();
    // The mark is recorded before KeepForMenu(), so the kept state carries this case's value when
    // the script asks.
    e.readMarks.Record(static_cast<std::uint8_t>(c.menuNextLineRead), 0, 0);
    e.readMarks.KeepForMenu();
    // The answer must be queued before the run, because the question comes up during it.
    g.game.Platform().messageBox.QueueAnswer(c.answer);
    g.Run(2);
    ASSERT_EQ(g.Boxes().size(), 1u);
    EXPECT_EQ(g.Boxes()[0].text, resources::kSkipToUnreadQuestion);
    EXPECT_EQ(g.Boxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(e.fastForward.SkipToUnread(), c.skipToUnread);
    EXPECT_EQ(e.fastForward.ReadAll(), c.skipToUnread);
  }
}

TEST(FastForward, PageWaitPassesReadPagesAndStopsAtAnUnreadOne) {
  test::ScriptGame g({{0, std::string("MsgWindowShow\n> よんだ\nPageWait\n> まだ\nPageWait\n") +
                              "SetVar $1 1\n" + kHalt}},
                     test::MessageWindowKeys());
  MainExecutive& e = g.Engine();
  // Counting script lines from 1, key 3 is the first PageWait. The second is key 5 and has no
  // mark, so the skip ends there.
  e.readMarks.SetMark(0, 3, 1);  // the first page's line has been read
  e.textWin.ChooseTextSpeed(0);
  e.fastForward.StartToUnread();
  // The value 1 means the skip is still running; the loop leaves as soon as it changes, within 40
  // steps.
  for (int i = 0; i < 40 && e.fastForward.SkipToUnread() == 1; ++i)
    g.game.Step(16);
  EXPECT_EQ(e.fastForward.SkipToUnread(), 2);  // ended at the unread page
  EXPECT_EQ(e.fastForward.ReadAll(), 0);
  EXPECT_TRUE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.textWin.PageText(), e.Platform().codec.Utf8ToSjis("まだ") + "\xFE\xFE");
  EXPECT_EQ(e.GetVariable(1), 0);
}

TEST(FastForward, ReadTextLongerThanAPageEndsItsPagesIntoTheBacklogAndTheLastOneWaits) {
  // Four rows a page. Page 1: three lines, then a 60-character line (two rows) does not fit the
  // last row; page 2: that line and two more fill the page; page 3: one line, then the unread
  // page wait stops the fast-forward. No page wait stands between the read pages.
  std::string longLine;
  for (int i = 0; i < 60; ++i)
    longLine += "あ";
  test::ScriptGame g({{0, "MsgWindowShow\n> いち\n> に\n> さん\n> " + longLine +
                              "\n> よん\n> ご\n> ろく\nPageWait\n" + kHalt}},
                     test::MessageWindowKeys());
  MainExecutive& e = g.Engine();
  for (int key = 0; key <= 8; ++key)
    e.readMarks.SetMark(0, key, 1);  // every line but the page wait (key 9) has been read
  e.fastForward.StartToUnread();
  for (int i = 0; i < 40 && e.fastForward.SkipToUnread() == 1; ++i)
    g.game.Step(16);
  const CTextWin& w = e.textWin;
  const TextCodec& codec = e.Platform().codec;
  // Builds a page's stored text: each line is followed by FE FE. The wrap inside the long line
  // leaves no mark, so that line is passed as one string.
  const auto lines = [&codec](std::initializer_list<std::string> texts) {
    std::string page;
    for (const std::string& t : texts)
      page += codec.Utf8ToSjis(t) + "\xFE\xFE";
    return page;
  };
  EXPECT_EQ(e.fastForward.SkipToUnread(), 2);
  EXPECT_EQ(w.History().Texts(), (std::deque<std::string>{lines({"いち", "に", "さん"}),
                                                          lines({longLine, "よん", "ご"})}));
  EXPECT_EQ(w.PageText(), lines({"ろく"}));
  EXPECT_EQ(w.LineCount(), 1);
  // One line has been laid out, so the pen stands one row of 30 below the first row at 540.
  EXPECT_EQ(w.PenY(), 540 + 30);
  EXPECT_TRUE(w.WaitsForClick());
}

TEST(FastForward, TheSkipLayoutKeepsThePageTextAndWrapsLikeTyping) {
  // Sixty characters wrap over two lines of the 1080-pixel text area.
  std::string longLine;
  for (int i = 0; i < 60; ++i)
    longLine += "あ";
  test::ScriptGame g(
      {{0, std::string("MsgWindowShow\n> {かん|漢}字\n> ") + longLine + "\n>\nPageWait\n" + kHalt}},
      test::MessageWindowKeys());
  MainExecutive& e = g.Engine();
  e.fastForward.StartToUnread();
  for (int i = 0; i < 40 && e.fastForward.SkipToUnread() == 1; ++i)
    g.game.Step(16);
  const CTextWin& w = e.textWin;
  // A ruby group is FF FF, the number of characters in the reading (2), the reading, the number of
  // base characters (1) and the base. The count of 1 covers the first kanji only; the second
  // follows as plain text.
  const std::string ruby = "\xFF\xFF\x02" + e.Platform().codec.Utf8ToSjis("かん") + "\x01" +
                           e.Platform().codec.Utf8ToSjis("漢字") + "\xFE\xFE";
  std::string expected = ruby;
  for (int i = 0; i < 60; ++i)
    expected += e.Platform().codec.Utf8ToSjis("あ");
  expected += "\xFE\xFE\xFE\xFE";  // the empty line is a blank line, as typed
  EXPECT_EQ(w.PageText(), expected);
  // One row for the ruby line, two for the wrapped line and one for the blank line.
  EXPECT_EQ(w.LineCount(), 4);
  EXPECT_TRUE(w.WaitsForClick());  // the unread page waits when the fast-forward ends
}

}  // namespace
}  // namespace quill
