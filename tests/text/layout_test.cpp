/*
 * Runs the message window inside a started headless game and checks how its layout, page and
 * settings change. Each test begins from a game whose system data holds the fixture's window keys,
 * then calls script commands on the engine directly and reads the results back from the engine's
 * text window. A page must be typed before a click wait or a flush can act on it, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

class Layouts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's window keys, written into the game's system data.
    test::TextWindowFixture keysOnly;
    const TextWindowKeys& k = keysOnly.keys;
    test::KitGame kit;
    // Copying the fixture's values lets the tests expect its geometry from a real start-up. The
    // three 255s give the white text colour that the start-up test reads back as 0xFFFFFF.
    kit.system.keys.insert(kit.system.keys.end(), {{"F:", k.F},
                                                   {"N:", k.N},
                                                   {"X:", k.X},
                                                   {"Y:", k.Y},
                                                   {"AL:", k.AL},
                                                   {"AT:", k.AT},
                                                   {"AR:", k.AR},
                                                   {"AB:", k.AB},
                                                   {"M:", k.M},
                                                   {"NL:", k.NL},
                                                   {"NT:", k.NT},
                                                   {"NR:", k.NR},
                                                   {"NB:", k.NB},
                                                   {"NM:", k.NM},
                                                   {"FR:", 255},
                                                   {"FG:", 255},
                                                   {"FB:", 255}});
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    // A failed start ends SetUp here, and the test body is then not run, so the tests can use the
    // engine without checking it again.
    ASSERT_TRUE(game->StartUp());
    win().MarkShown();
    line = keysOnly.Line("あいう");
  }
  CTextWin& win() { return game->Engine().textWin; }
  // Hands the line straight to the window, so no script has to run to put text on the page.
  void Type() { win().OutputText(game->Engine().draw, line.View(), 0); }

  // Declared before the game so that it is destroyed after it.
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  test::TextLine line;
};

TEST_F(Layouts, TheTemporaryLayoutsSwitchAndRestore) {
  MainExecutive& e = game->Engine();
  e.CmdRestoreTextLayout();  // nothing remembered: nothing happens
  EXPECT_EQ(win().Layout(), 0);
  Type();
  ASSERT_FALSE(win().PageText().empty());

  // The switch empties the page and leaves its text as the one history entry.
  e.CmdTempFullScreenText();
  EXPECT_EQ(win().Layout(), 1);
  EXPECT_EQ(win().FullScreenTextLayout(), 1);
  EXPECT_EQ(win().Metrics().lineLimit, 11);
  EXPECT_EQ(win().PenX(), 100);
  EXPECT_EQ(win().PenY(), 100);
  EXPECT_TRUE(win().PageText().empty());
  EXPECT_EQ(win().History().Texts().size(), 1u);
  EXPECT_FALSE(win().PageShown());

  // Restoring also forgets the remembered layout, so a second restore would do nothing, like the
  // one at the top.
  e.CmdRestoreTextLayout();
  EXPECT_EQ(win().Layout(), 0);
  EXPECT_EQ(win().FullScreenTextLayout(), 0);
  EXPECT_EQ(win().Metrics().lineLimit, 3);
  EXPECT_EQ(win().PenY(), 520);
  EXPECT_EQ(win().LayoutRemembered(), false);
}

TEST_F(Layouts, FlushEndsAShownPageAndTheClickWaitNeedsALine) {
  MainExecutive& e = game->Engine();
  e.CmdClickWait();  // no line yet
  EXPECT_FALSE(win().WaitsForClick());
  Type();
  e.FlushMessagePage();  // the page-shown flag is not set yet
  EXPECT_TRUE(win().History().Texts().empty());
  win().TakeSavedTextSpeed(0, 40);  // the speed now differs from the chosen one
  e.CmdClickWait();
  EXPECT_TRUE(win().WaitsForClick());
  EXPECT_FALSE(win().PageShown());
  EXPECT_EQ(win().Speed().ms, 40);
  // The same flush that did nothing above now takes effect: one history entry, and the flag is
  // down again.
  win().NewPage();  // the page counts as shown
  e.FlushMessagePage();
  EXPECT_EQ(win().History().Texts().size(), 1u);
  EXPECT_FALSE(win().PageShown());
  e.DisableWaitIcon();
  EXPECT_FALSE(win().WaitIconSwitchOn());
  e.EnableWaitIcon();
  EXPECT_TRUE(win().WaitIconSwitchOn());
}

TEST_F(Layouts, StartUpConfiguresTheWindowOnceFromTheSystemData) {
  EXPECT_TRUE(win().Configured());
  EXPECT_EQ(win().Options().textColour, 0xFFFFFFu);
  EXPECT_EQ(win().Metrics().charHeight, 24);
  EXPECT_EQ(win().Metrics().advanceExtra, 1);
  test::TextWindowFixture other;
  other.keys.F = 40;
  other.keys.AL = 7;
  // The window is already configured, so 40 and 7 are ignored and 24 and 100 stay.
  win().InitWindow(other.keys);
  EXPECT_EQ(win().Metrics().fontSize, 24);
  EXPECT_EQ(win().TextArea().left, 100);

  test::TextWindowFixture odd;
  // A GM of 7 ends up as layout 0, with the usual three lines and left edge.
  odd.keys.GM = 7;
  odd.Start();
  EXPECT_EQ(odd.win.Layout(), 0);
  EXPECT_EQ(odd.win.Metrics().lineLimit, 3);
  EXPECT_EQ(odd.win.TextArea().left, 100);
}

}  // namespace
}  // namespace quill
