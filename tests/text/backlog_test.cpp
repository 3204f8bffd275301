/*
 * Checks that an ended page enters the backlog once and whole, and that paging shows it and then
 * gives the live page back. The first tests drive a text window or a bare Backlog by hand; the
 * later ones run scripts, send clicks, wheel turns and keys, and step until something waits. The
 * scroll position is -1 on the live page, 0 on the newest ended page, and grows towards older
 * ones. A page is added only while none is in view and none was added since the flags were last
 * cleared, so tests without a script clear them between pages.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/picture_writer.h"
#include "support/kit_game.h"
#include "support/script_game.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

using namespace platform;

// These two bytes follow the text of a page typed by a script, on the live page and in the backlog
// alike.
const std::string kLineEnd = "\xFE\xFE";

class BacklogPages : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    f.win.ChooseTextSpeed(0);
  }
  CTextWin& Win() { return f.win; }
  // A copy of all pixels, 3 bytes each, so that later drawing cannot change what a test compares
  // against.
  std::vector<std::uint8_t> Screen() const {
    const std::uint8_t* p = f.screen.Bits();
    return {p, p + f.screen.SurfaceWidth() * f.screen.SurfaceHeight() * 3};
  }
  // Types a page on a clean screen, keeps what it looked like, and ends it with its voice.
  std::vector<std::uint8_t> TypePage(const std::string& utf8, int voice) {
    f.Fill(0x203040);
    f.TypeAll(f.Line(utf8), 10);
    // Taken before the page ends, while its glyphs are still on the buffer.
    const std::vector<std::uint8_t> typed = Screen();
    Win().SetPageVoice(voice);
    Win().NewPage();
    Win().EndPage();
    Win().History().ClearAppendedFlags();  // the next line step
    return typed;
  }
  test::TextWindowFixture f;
};

// Of pages 0 to 149 the oldest 49 fall out, so the front is page 49 with height 49 and voice 1000
// + 49. Texts, heights and voices are matched by index and must drop their oldest entries
// together.
TEST_F(BacklogPages, TheNewest101PagesAreKeptWithTheirHeightsAndVoices) {
  Backlog& b = Win().History();
  for (int i = 0; i < 150; ++i) {
    Win().SetPageText(std::string("p").append(std::to_string(i)));
    // The page used i pixels of its height when it ended.
    Win().MovePen(Win().TextArea().left, Win().TextArea().top + i);
    Win().NewPage();
    Win().SetPageVoice(1000 + i);
    Win().EndPage();
    b.ClearAppendedFlags();
  }
  ASSERT_EQ(b.Texts().size(), 101u);
  ASSERT_EQ(b.Heights().size(), 101u);
  ASSERT_EQ(b.Voices().size(), 101u);
  EXPECT_EQ(b.Texts().front(), "p49");
  EXPECT_EQ(b.Heights().front(), 49);
  EXPECT_EQ(b.Voices().front(), 1049);
  EXPECT_EQ(b.Texts().back(), "p149");
  EXPECT_EQ(b.Voices().back(), 1149);
}

TEST(Backlog, RestoredPagesKeepTheNewest101AndLeaveTheViewAlone) {
  Backlog b;
  // Voice i and height 2 * i differ, so swapped arguments would show. Of 103 pages the first two
  // are dropped, leaving p2 with voice 2 and height 4 at the front.
  for (int i = 0; i < 103; ++i)
    b.Restore(std::string("p").append(std::to_string(i)), i, 2 * i);
  ASSERT_EQ(b.Texts().size(), 101u);
  ASSERT_EQ(b.Voices().size(), 101u);
  ASSERT_EQ(b.Heights().size(), 101u);
  EXPECT_EQ(b.Texts().front(), "p2");
  EXPECT_EQ(b.Voices().front(), 2);
  EXPECT_EQ(b.Heights().front(), 4);
  EXPECT_EQ(b.Texts().back(), "p102");
  EXPECT_EQ(b.ScrollPosition(), -1);
  // One step back from the live page reaches position 0, the newest page.
  b.ScrollBack();
  EXPECT_EQ(b.TextAtScroll(), "p102");
  b.LeaveView();
  EXPECT_EQ(b.TextAtScroll(), "");
}

TEST_F(BacklogPages, APageEndedTwiceInOneLineStepOrWithoutTextIsNotAddedAgain) {
  Backlog& b = Win().History();
  Win().SetPageText("a");
  Win().SetPageVoice(7);
  Win().EndPage();
  Win().SetPageText("a");  // the same step ends the page again
  Win().SetPageVoice(8);
  // Refused because the step has already added a page, so voice 8 must not appear or replace voice
  // 7.
  Win().EndPage();
  b.ClearAppendedFlags();
  Win().SetPageVoice(9);
  Win().EndPage();  // nothing on the page: neither text nor voice
  EXPECT_EQ(b.Texts(), (std::deque<std::string>{"a"}));
  EXPECT_EQ(b.Voices(), (std::deque<std::int32_t>{7}));
}

// Each move returns 1 even at either end, where the position simply stays. With three pages the
// positions run from 0 (new) to 2 (old).
TEST_F(BacklogPages, PagingStopsAtTheOldestAndNewestPages) {
  Backlog& b = Win().History();
  for (const char* t : {"old", "mid", "new"})
    b.Restore(t, -1, 0);
  struct Move {
    bool back;
    int result;
    int position;
    const char* text;
  };
  const Move moves[] = {
      {true, 1, 0, "new"},  {true, 1, 1, "mid"},
      {true, 1, 2, "old"},  {true, 1, 2, "old"},  // the oldest stays in view
      {false, 1, 1, "mid"}, {false, 1, 0, "new"},
      {false, 1, 0, "new"},  // the newest too; only the checkpoint returns to the live page
  };
  for (const Move& m : moves) {
    const int result = m.back ? Win().BacklogBack() : Win().BacklogForward();
    EXPECT_EQ(result, m.result);
    EXPECT_EQ(b.ScrollPosition(), m.position);
    EXPECT_EQ(Win().PageText(), m.text);
  }
}

TEST_F(BacklogPages, PagingBackOnAnEmptyBacklogShowsNothingAndHoldsNewPagesOff) {
  Win().SetPageText("live");
  // The result 0 says there was no page to show, yet the position still moves from -1 to 0. The
  // window therefore counts as paging, and the next EndPage adds nothing.
  EXPECT_EQ(Win().BacklogBack(), 0);
  EXPECT_EQ(Win().History().ScrollPosition(), 0);
  EXPECT_EQ(Win().PageText(), "live");
  Win().EndPage();
  EXPECT_TRUE(Win().History().Texts().empty());
  // Returning to the checkpoint puts the position back at -1, after which ended pages are added
  // again.
  Win().RestoreCheckpoint();
  EXPECT_EQ(Win().History().ScrollPosition(), -1);
  Win().SetPageText("next");
  Win().EndPage();
  EXPECT_EQ(Win().History().Texts().size(), 1u);
}

TEST_F(BacklogPages, EachPageInViewIsDrawnAsItWasTypedAndAVoicedOneInTheHoverColour) {
  const std::vector<std::uint8_t> first = TypePage("いちページめ", -1);
  // A page with a voice shows in the hover colour: typed in that colour, it must look the same.
  f.ChangeOptions([this](TextOptions& o) { o.textColour = Win().ChoiceColours().hoverColour; });
  const std::vector<std::uint8_t> voiced = TypePage("にページめ", 12);
  // The normal colour must be back before the last page, which has no voice and is compared in
  // that colour.
  f.ChangeOptions([this](TextOptions& o) { o.textColour = Win().ChoiceColours().normalColour; });
  const std::vector<std::uint8_t> last = TypePage("さんページめ、おわり", -1);
  // If both pages looked alike, for example because nothing was drawn, the comparisons below would
  // prove nothing.
  ASSERT_NE(first, last);

  struct Move {
    bool back;
    const std::vector<std::uint8_t>* looks;
  };
  const Move moves[] = {
      {true, &last}, {true, &voiced}, {true, &first}, {false, &voiced}, {false, &last}};
  int step = 0;
  for (const Move& m : moves) {
    ASSERT_EQ(m.back ? Win().BacklogBack() : Win().BacklogForward(), 1);
    // The same background as in TypePage: it wipes the page drawn before, and the pixels around
    // the glyphs can then match the snapshot.
    f.Fill(0x203040);
    Win().Redraw(f.screen);
    EXPECT_TRUE(Screen() == *m.looks) << "move " << step;
    // The hover colour serves only the drawing of a voiced page and must not stay behind in the
    // options.
    EXPECT_EQ(Win().Options().textColour, Win().ChoiceColours().normalColour) << "move " << step;
    ++step;
  }
}

TEST(BacklogScript, AFastForwardOverSeveralPagesLeavesEachPageInTheBacklog) {
  test::ScriptGame g({{0,
                       "MsgWindowShow\n> いち\nPageWait\n> に\nPageWait\n> さん\nPageWait\n"
                       "> よん\nPageWait\n@halt\nGotoLine @halt\n"}},
                     test::MessageWindowKeys());
  MainExecutive& e = g.Engine();
  // Marking keys 0 to 19 as read leaves the fast-forward no unread line to stop at in this short
  // script.
  for (int key = 0; key < 20; ++key)
    e.readMarks.SetMark(0, key, 1);
  e.fastForward.StartToUnread();
  // No click is sent, so it is the fast-forward that passes the four page waits. A pass steps at
  // most one script line, and 60 passes are ample for this script.
  g.Run(60);
  std::deque<std::string> expected;
  for (const char* t : {"いち", "に", "さん", "よん"})
    expected.push_back(e.Platform().codec.Utf8ToSjis(t) + kLineEnd);
  EXPECT_EQ(e.textWin.History().Texts(), expected);
}

TEST(BacklogScript, EveryWindowShowsTheBacklogPageAloneAndItsOwnPageAfterTheMenu) {
  // A window without graphics, a picture window with plain glyphs (anti-aliasing off) and a bar
  // window: the page in view replaces the page on the screen, and the live page comes back.
  struct Case {
    const char* name;
    int t;  // the "T:" key, -1 none
    int antiAlias;
    bool bar;
  };
  const Case cases[] = {
      {"no graphics", -1, 1, false}, {"picture, plain glyphs", 0, 0, false}, {"bar", -1, 1, true}};
  for (const Case& c : cases) {
    test::ScriptGameOptions o = test::MessageWindowKeys();
    if (c.t != -1) {
      o.keys.push_back({"T:", c.t});
      kit::RgbaImage image{1280, 200, std::vector<std::uint8_t>(1280 * 200 * 4, 0x80)};
      o.pictures[0] = kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
    }
    test::ScriptGame g({{0,
                         "MsgWindowShow\n> いちまいめ\nPageWait\n> にまいめのページ\nPageWait\n"
                         "@halt\nGotoLine @halt\n"}},
                       o);
    MainExecutive& e = g.Engine();
    CTextWin& w = e.textWin;
    test::ChangeTextOptions(w, [&c](TextOptions& t) { t.antiAlias = c.antiAlias; });
    w.ChooseTextSpeed(0);
    const CDraw& d = e.draw;
    const auto screen = [&d] {
      return std::vector<std::uint8_t>(d.Bits(), d.Bits() + d.Width() * d.Height() * 3);
    };
    // At most 100 steps of 16 ms, so a page that never waits fails a later check instead of
    // hanging the test.
    const auto runToWait = [&] {
      for (int i = 0; i < 100 && !w.WaitsForClick(); ++i)
        g.game.Step(16);
    };
    runToWait();
    const std::vector<std::uint8_t> first = screen();
    g.game.Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(600, 300)});
    // This step lets the click end the wait; without it runToWait could return at once, still on
    // the first page.
    g.game.Step(16);
    runToWait();
    const std::vector<std::uint8_t> second = screen();
    ASSERT_NE(first, second) << c.name;
    // A bar window takes the clicks on its buttons: it becomes one once the pages are typed.
    if (c.bar)
      w.MarkButtonBarWindow();

    // The checkpoint has to come before paging, since it keeps the live page that
    // CmdRebuildTextWindow brings back below.
    e.CmdCheckpointPage();
    e.CmdBacklogBack();
    ASSERT_TRUE(w.InBacklogView()) << c.name;
    e.CmdRedrawTextWindow();
    // The whole screen is compared, so any remainder of the second page under the first would fail
    // here.
    EXPECT_TRUE(screen() == first) << c.name;
    e.CmdRebuildTextWindow();
    EXPECT_TRUE(screen() == second) << c.name;
  }
}

TEST(BacklogScript, TheWheelOpensTheBacklogMenuWhichPagesAndReturnsToTheLivePage) {
  // Script 1 is the wheel-up menu: back on a wheel turn away from the player, forward on one
  // towards them; a click returns to the live page.
  const std::string menu =
      "CheckpointPage\n@back\nBacklogBack\nRedrawTextWindow\n"
      "@wait\nWaitInput @close @close @forward @back\n"
      "@forward\nBacklogForward\nRedrawTextWindow\nGotoLine @wait\n"
      "@close\nRebuildTextWindow\nReturnFromMenu\n";
  test::ScriptGameOptions o = test::MessageWindowKeys();
  // Makes script 1 the one that a wheel turn upwards opens.
  o.keys.push_back({"WH:", 1});
  test::ScriptGame g({{0,
                       "MsgWindowShow\n> いち\nPageWait\n> に\nPageWait\n> さん\nPageWait\n"
                       "@halt\nGotoLine @halt\n"},
                      {1, menu}},
                     o);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.ChooseTextSpeed(0);
  // The menu waits in inputJumps and the live page on a click, so either wait ends the stepping.
  auto runToWait = [&] {
    for (int i = 0; i < 100 && !w.WaitsForClick() && !e.inputJumps.Waiting(); ++i)
      g.game.Step(16);
  };
  auto input = [&](const Message& m) {
    g.game.Platform().window.Input(m);
    g.game.Step(16);
    runToWait();
  };
  const Message click{WM_LBUTTONUP, 0, MakeLParam(600, 300)};
  // The turn is in the high 16 bits of the word parameter: 120 for one notch up. For one notch
  // down, -120 is first cut to 16 bits (0xFF88), so that its sign does not spill into higher bits.
  const Message wheelUp{WM_MOUSEWHEEL, WParam{120} << 16, 0};
  const Message wheelDown{WM_MOUSEWHEEL,
                          static_cast<WParam>(static_cast<std::uint16_t>(-120)) << 16, 0};
  const TextCodec& codec = e.Platform().codec;
  const std::string one = codec.Utf8ToSjis("いち") + kLineEnd;
  const std::string two = codec.Utf8ToSjis("に") + kLineEnd;
  const std::string three = codec.Utf8ToSjis("さん") + kLineEnd;
  runToWait();
  // Two clicks end the first two pages. The third is still live and is therefore not in the
  // backlog yet.
  input(click);
  input(click);
  ASSERT_EQ(w.PageText(), three);
  ASSERT_EQ(w.History().Texts(), (std::deque<std::string>{one, two}));

  struct Turn {
    const Message* message;
    std::string shown;
    int position;
  };
  // The first turn both opens the menu and pages, because the script runs on from its checkpoint
  // into @back. The third finds no older page and stays at position 1.
  const Turn turns[] = {
      {&wheelUp, two, 0}, {&wheelUp, one, 1}, {&wheelUp, one, 1}, {&wheelDown, two, 0}};
  for (const Turn& t : turns) {
    input(*t.message);
    EXPECT_EQ(e.cursor.ScriptNumber(), 1);
    EXPECT_TRUE(w.InBacklogView());
    EXPECT_EQ(w.PageText(), t.shown);
    EXPECT_EQ(w.History().ScrollPosition(), t.position);
  }
  // In the menu a click jumps to @close, which rebuilds the live page and returns to script 0.
  input(click);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_FALSE(w.InBacklogView());
  EXPECT_EQ(w.History().ScrollPosition(), -1);
  EXPECT_EQ(w.PageText(), three);
  EXPECT_TRUE(w.WaitsForClick());  // the page waits again
  // Opening and leaving the menu has not added the live page.
  EXPECT_EQ(w.History().Texts().size(), 2u);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A right-click menu whose list clears the page (the message-window list at its begin, the
// popup at its pick) opened while the page is typed and while it waits: once the page goes on,
// the backlog holds it once, whole.
TEST(BacklogScript, ARightClickMenuLeavesTheLivePageInTheBacklogOnceWhole) {
  // Both menus end by restoring the checkpointed page and returning to the script below.
  const std::string back = "RebuildTextWindow\nReturnFromMenu\n";
  const std::string menus[] = {
      "CheckpointPage\nBeginChoiceList\nBeginChoice 1\n? もどる\nShowChoices $3 0\n" + back,
      "CheckpointPage\nBeginPopupList 9999 9999 9999\nBeginPopupChoice 1\n? もどる\n"
      "ShowPopup $3 0\n" +
          back,
  };
  test::ScriptGameOptions o = test::MessageWindowKeys();
  o.keys.push_back({"P:", 1});
  o.pictures[0] = test::AlphaPicture(4, 4, 0, 0, 0);
  o.pictures[1] = test::AlphaPicture(48, 48, 0, 200, 0);  // the popup's frame
  for (const std::string& menu : menus) {
    for (const bool typing : {true, false}) {
      SCOPED_TRACE(menu + (typing ? " while typing" : " while waiting"));
      test::ScriptGame g({{0,
                           "MsgWindowShow\n> あいうえおかきくけこさしすせそ\nPageWait\n"
                           "> つぎ\nPageWait\n@halt\nGotoLine @halt\n"},
                          {5, menu}},
                         o);
      MainExecutive& e = g.Engine();
      CTextWin& w = e.textWin;
      // Script 5 becomes the right-click menu, while the wheel-up script is passed back unchanged.
      e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
      w.ChooseTextSpeed(50);
      const auto step = [&](int n, const std::function<bool()>& done) {
        for (int i = 0; i < n && !done(); ++i)
          g.game.Step(16);
      };
      // 30 steps of 16 ms (480 ms) stop in the middle of the page at this text speed; 400 steps
      // leave time for it to finish. The two assertions below confirm which state was reached.
      step(typing ? 30 : 400, [&] { return w.WaitsForClick(); });
      ASSERT_EQ(w.WaitsForClick(), !typing);
      const std::string page = e.Platform().codec.Utf8ToSjis("あいうえおかきくけこさしすせそ");
      // The 15 characters take 30 bytes in Shift-JIS. A page still being typed has fewer, and a
      // finished one has 32 with its line end.
      ASSERT_EQ(w.PageText().size() < page.size(), typing);
      g.game.Platform().window.Input({WM_RBUTTONUP, 0, MakeLParam(10, 10)});
      g.game.Step(16);
      step(30, [&] { return e.Mode() == ModeChoice; });
      ASSERT_EQ(e.Mode(), ModeChoice);
      g.game.Platform().window.Input({WM_KEYDOWN, '1', 0});
      // Both conditions are needed: the script number shows that the menu has returned, and the
      // wait shows that a page interrupted while typing was completed afterwards.
      step(400, [&] { return e.cursor.ScriptNumber() == 0 && w.WaitsForClick(); });
      ASSERT_EQ(w.PageText(), page + kLineEnd);
      g.game.Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(600, 300)});
      g.game.Step(16);
      step(400, [&] { return w.WaitsForClick(); });
      EXPECT_EQ(w.PageText(), e.Platform().codec.Utf8ToSjis("つぎ") + kLineEnd);
      // One entry means that neither the menu's clearing of the page nor its return added a
      // partial or second copy. The next page is still live and is not listed.
      EXPECT_EQ(w.History().Texts(), std::deque<std::string>{page + kLineEnd});
      EXPECT_EQ(w.History().Voices().size(), 1u);
      EXPECT_EQ(w.History().Heights().size(), 1u);
    }
  }
}

}  // namespace
}  // namespace quill
