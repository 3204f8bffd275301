#include <gtest/gtest.h>

#include "shell/input_reactions.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// A shown message window with a page of two lines, each ending in a click wait.
class Reactions : public ::testing::Test {
 protected:
  Reactions()
      : game({{0, std::string("> あいうえおかきくけこ\nClickWait\nSetVar $1 1\n") +
                      "> さしすせそ\nClickWait\nSetVar $1 2\n" + kHalt},
              {5, "SetVar $2 5\nReturnFromMenu\n"}}) {}
  void SetUp() override {
    CTextWin& w = game.Engine().textWin;
    w.MarkShown();
    w.NewPage();  // the page counts as shown
    w.ChooseTextSpeed(50);
  }
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i)
      game.game.Step(10);
  }
  void Key(WParam key) { game.game.Platform().window.Input({WM_KEYDOWN, key, 0}); }
  CTextWin& Window() { return game.Engine().textWin; }

  test::ScriptGame game;
};

TEST_F(Reactions, EnterFinishesTheTypingThenAdvancesThePage) {
  Pass(12);
  ASSERT_FALSE(Window().WaitsForClick());
  ASSERT_GT(Window().TextPosition(), 0);  // typing
  Key(VK_RETURN);
  Pass(4);
  EXPECT_TRUE(Window().WaitsForClick());  // the rest came at once, then the click wait
  EXPECT_EQ(game.Engine().GetVariable(1), 0);
  Key(VK_RETURN);
  Pass(3);
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
  EXPECT_EQ(Window().Speed().ms, 50);  // the click wait gave the speed back
}

TEST_F(Reactions, TheTypingIsNotFinishedWhileAMusicFileFadesOut) {
  Pass(12);
  ASSERT_FALSE(Window().WaitsForClick());
  // A save image says a file plays; its fade-out starts, and a step of 25 ms ends it, the game
  // having no such file to lower.
  MusicFilePlayer& file = game.Engine().sound.MusicFile();
  file.Restore(1, 0, false);
  file.StartFadeOut(-2000);
  ASSERT_TRUE(file.Fading());
  InputReactions(game.Engine()).OnClickAdvance(-9999, -9999);
  EXPECT_EQ(Window().Speed().ms, 50);
  file.StepBgmFadeOut(25);
  ASSERT_FALSE(file.Fading());
  InputReactions(game.Engine()).OnClickAdvance(-9999, -9999);
  EXPECT_EQ(Window().Speed().ms, 0);
}

TEST_F(Reactions, ClickWheelAndPageKeysAdvanceAWaitingPage) {
  const Message advances[] = {
      {WM_LBUTTONUP, 0, MakeLParam(100, 100)},
      {WM_MOUSEWHEEL, static_cast<WParam>(static_cast<std::uint16_t>(-120)) << 16, 0},
      {WM_KEYDOWN, VK_NEXT, 0},
      {WM_KEYDOWN, VK_SPACE, 0},
  };
  for (const Message& m : advances) {
    test::ScriptGame g({{0, std::string("> あいう\nClickWait\nSetVar $1 1\n") + kHalt}});
    g.Engine().textWin.MarkShown();
    g.Engine().textWin.NewPage();  // the page counts as shown
    g.Run(4);
    ASSERT_TRUE(g.Engine().textWin.WaitsForClick());
    g.game.Platform().window.Input(m);
    g.Run(3);
    EXPECT_EQ(g.Engine().GetVariable(1), 1) << m.message << " " << m.wParam;
  }
}

TEST_F(Reactions, TheWheelAwayFromThePlayerWithNoPageWaitingDoesNothing) {
  game.Engine().menuScripts.SetScripts(game.Engine().menuScripts.RightClickScript(), 5);
  game.game.Platform().window.Input({WM_MOUSEWHEEL, WParam{120} << 16, 0});
  Pass(2);
  EXPECT_EQ(game.Engine().cursor.ScriptNumber(), 0);
  EXPECT_TRUE(game.Engine().cursor.Calls().empty());
}

TEST_F(Reactions, ARightClickCallsTheMenuScriptAndTheWaitingLineRunsAgain) {
  game.Engine().menuScripts.SetScripts(5, game.Engine().menuScripts.WheelUpScript());
  Key(VK_RETURN);
  Pass(6);
  ASSERT_TRUE(Window().WaitsForClick());
  game.game.Platform().window.Input({WM_RBUTTONUP, 0, MakeLParam(10, 10)});
  Pass(1);
  EXPECT_EQ(game.Engine().cursor.ScriptNumber(), 5);
  ASSERT_EQ(game.Engine().cursor.Calls().size(), 1u);
  EXPECT_EQ(game.Engine().cursor.CallCounter(), 0);  // menu scripts are not counted
  Pass(4);
  EXPECT_EQ(game.Engine().GetVariable(2), 5);
  EXPECT_EQ(game.Engine().cursor.ScriptNumber(), 0);
  // Back in script 0, the click wait runs again and holds the page.
  EXPECT_TRUE(Window().WaitsForClick());
  EXPECT_EQ(game.Engine().GetVariable(1), 0);
}

TEST_F(Reactions, AMenuScriptThatNoEntryCarriesIsNotCalled) {
  // Script 7 does not exist: the right click and the wheel leave the waiting page, auto mode and
  // the call stack as they are.
  game.Engine().menuScripts.SetScripts(7, 7);
  Key(VK_RETURN);
  Pass(6);
  ASSERT_TRUE(Window().WaitsForClick());
  Window().AutoAdvance().SetFlag(1);
  const Message inputs[] = {{WM_RBUTTONUP, 0, MakeLParam(10, 10)},
                            {WM_MOUSEWHEEL, WParam{120} << 16, 0}};
  for (const Message& m : inputs) {
    game.game.Platform().window.Input(m);
    Pass(1);
    EXPECT_EQ(game.Engine().cursor.ScriptNumber(), 0) << m.message;
    EXPECT_TRUE(game.Engine().cursor.Calls().empty()) << m.message;
    EXPECT_TRUE(Window().WaitsForClick()) << m.message;
    EXPECT_EQ(Window().AutoAdvance().Flag(), 1) << m.message;
    EXPECT_FALSE(Window().AutoAdvance().Kept()) << m.message;
  }
}

TEST_F(Reactions, ARightClickIsIgnoredWhileLockedButAClickJumpStillJumps) {
  game.Engine().menuScripts.SetScripts(5, game.Engine().menuScripts.WheelUpScript());
  game.Engine().CmdRightClickOff();
  game.game.Platform().window.Input({WM_RBUTTONUP, 0, 0});
  Pass(2);
  EXPECT_EQ(game.Engine().cursor.ScriptNumber(), 0);
  game.Engine().inputJumps.SetClickTarget(2);  // SetVar $1 1
  game.game.Platform().window.Input({WM_RBUTTONUP, 0, 0});
  Pass(2);
  EXPECT_EQ(game.Engine().inputJumps.ClickTarget(), -1);
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
}

TEST_F(Reactions, ReadAllIgnoresClicks) {
  Key(VK_RETURN);
  Pass(6);
  ASSERT_TRUE(Window().WaitsForClick());
  game.Engine().fastForward.SetReadAll(1);
  Key(VK_RETURN);
  Pass(2);
  EXPECT_TRUE(Window().WaitsForClick());
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(HomeKey, WithoutAButtonBarLeavesTheWaitingPageUnlessAMenuScriptRuns) {
  for (int menuActive : {0, 1}) {
    test::ScriptGame g({{0, std::string("> あいう\nClickWait\nSetVar $1 1\n") + kHalt}});
    g.Engine().textWin.MarkShown();
    g.Engine().textWin.NewPage();  // the page counts as shown
    g.Engine().textWin.SetMenuActive(menuActive != 0);
    g.Run(4);
    ASSERT_TRUE(g.Engine().textWin.WaitsForClick());
    g.game.Platform().window.Input({platform::WM_KEYUP, platform::VK_HOME, 0});
    g.Run(3);
    // A bar button's menu script has its pages advanced by Home.
    EXPECT_EQ(g.Engine().GetVariable(1), menuActive) << menuActive;
  }
}

TEST(ChoiceWheel, WithNoListOpenOnlyATurnAwayFromThePlayerCallsTheWheelUpScript) {
  test::ScriptGame g({{0, std::string("> あいう\nClickWait\nSetVar $1 1\n") + kHalt},
                      {5, "SetVar $2 5\nReturnFromMenu\n"}});
  MainExecutive& e = g.Engine();
  e.textWin.MarkShown();
  e.textWin.NewPage();  // the page counts as shown
  e.menuScripts.SetScripts(e.menuScripts.RightClickScript(), 5);
  g.Run(4);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  e.SetMode(ModeChoice);
  g.game.Platform().window.Input(
      {platform::WM_MOUSEWHEEL, platform::WParam{static_cast<std::uint16_t>(-120)} << 16, 0});
  g.Run(1);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_TRUE(e.textWin.WaitsForClick());
  g.game.Platform().window.Input({platform::WM_MOUSEWHEEL, platform::WParam{120} << 16, 0});
  g.Run(1);
  EXPECT_EQ(e.cursor.ScriptNumber(), 5);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A page read once, then read again, then an unread page.
constexpr const char* kReadTwice =
    "MsgWindowShow\n@top\n> あいう\nClickWait\nAddVar $2 $2 1\nIfCompare $2 < 2 1\n"
    "GotoLine @top\nEndIf 1\n> えお\nClickWait\nSetVar $3 1\n@halt\nGotoLine @halt\n";

TEST(SkipMode, ShiftDismissesReadPagesAndStopsAtAnUnreadOne) {
  for (bool ctrl : {false, true}) {
    test::ScriptGame g({{0, kReadTwice}});
    MainExecutive& e = g.Engine();
    auto pass = [&](int n) {
      for (int i = 0; i < n; ++i)
        g.game.Step(10);
    };
    pass(30);
    ASSERT_TRUE(e.textWin.WaitsForClick());
    g.game.Platform().window.Input({platform::WM_LBUTTONUP, 0, 0});  // the first reading
    pass(30);
    ASSERT_EQ(e.GetVariable(2), 1);
    ASSERT_TRUE(e.textWin.WaitsForClick());  // the same page again, read this time
    g.game.Platform().window.Input(
        {platform::WM_KEYDOWN, ctrl ? platform::VK_CONTROL : platform::VK_SHIFT, 0});
    pass(40);
    EXPECT_EQ(e.GetVariable(2), 2) << ctrl;
    // Shift stops at the unread page; Ctrl skips it too.
    EXPECT_EQ(e.GetVariable(3), ctrl ? 1 : 0) << ctrl;
    EXPECT_EQ(e.fastForward.SkipMode(), ctrl ? 1 : 0) << ctrl;
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(AutoMode, TheWaitingPageAdvancesAfterTheAutoWait) {
  test::ScriptGame g({{0, kReadTwice}});
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 30; ++i)
    g.game.Step(10);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  g.game.Platform().window.Input({platform::WM_KEYUP, platform::VK_END, 0});
  const int wait =
      static_cast<int>(e.textWin.PageText().size()) / 2 * e.textWin.AutoAdvance().WaitPerChar();
  // Each pass also sleeps 1 ms while the page waits: count the passes' own elapsed times. The
  // waiting line and the auto-mode step both add a pass's time, so half the wait is enough.
  int elapsed = 0;
  while (elapsed < wait * 4 / 10) {
    g.game.Step(10);
    elapsed += e.FrameMs();
  }
  EXPECT_EQ(e.GetVariable(2), 0);  // still waiting
  while (elapsed < wait * 6 / 10) {
    g.game.Step(10);
    elapsed += e.FrameMs();
  }
  EXPECT_EQ(e.GetVariable(2), 1);  // advanced without a click
}

}  // namespace
}  // namespace quill
