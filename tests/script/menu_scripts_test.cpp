#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/definition_records.h"
#include "platform/messages.h"
#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

void Pass(test::ScriptGame& g, int n) {
  for (int i = 0; i < n; ++i)
    g.game.Step(10);
}

void Input(test::ScriptGame& g, const Message& m) {
  g.game.Platform().window.Input(m);
}

// A message window with a text area, so that choice items have rectangles.
test::ScriptGameOptions WindowKeys() {
  test::ScriptGameOptions options;
  options.keys = {{"F:", 24}, {"AL:", 100}, {"AT:", 500}, {"AR:", 1100}, {"AB:", 700}, {"M:", 4}};
  return options;
}

// With 20 game and 10 global variables the first local is 31. The page waits at the click
// wait; the line after it copies the local.
constexpr const char* kWaitingPage =
    "DeclareLocal 1\nSetVar $31 7\n> あいう\nClickWait\nSetVar $1 $31\n@halt\nGotoLine @halt\n";

TEST(MenuScripts, ARightClickMenuReturnsToTheWaitingLineWithTheLocalsOfItsReturn) {
  struct Case {
    const char* menu;
    int clicksInMenu;
    bool waitsAgain;
    int local;
  };
  const Case cases[] = {
      // 62 shares the locals with the interrupted script and gives its click wait back.
      {"SetVar $31 9\nReturnFromMenu\n", 0, true, 9},
      // An input wait inside the menu does not lose the interrupted click wait.
      {"SetVar $31 9\nWaitInput @r @r @r @r\n@r\nReturnFromMenu\n", 1, true, 9},
      // 54 restores the caller's locals and clears the page.
      {"SetVar $31 9\nReturn\n", 0, false, 7},
      // Running off its end returns with the locals as they were at the right click; the
      // interrupted click-wait line runs again.
      {"SetVar $31 9\n", 0, true, 7},
  };
  for (const Case& c : cases) {
    test::ScriptGame g({{0, kWaitingPage}, {5, c.menu}});
    MainExecutive& e = g.Engine();
    CTextWin& w = e.textWin;
    e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
    w.MarkShown();
    for (int i = 0; i < 100 && !w.WaitsForClick(); ++i)
      Pass(g, 1);
    ASSERT_TRUE(w.WaitsForClick()) << c.menu;
    Pass(g, 3);
    Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
    Pass(g, 1);
    ASSERT_EQ(e.cursor.ScriptNumber(), 5) << c.menu;
    for (int i = 0; i < c.clicksInMenu; ++i) {
      for (int j = 0; j < 10 && !e.inputJumps.Waiting(); ++j)
        Pass(g, 1);
      Input(g, {WM_LBUTTONUP, 0, MakeLParam(10, 10)});
      Pass(g, 3);
    }
    Pass(g, 5);
    EXPECT_EQ(e.cursor.ScriptNumber(), 0) << c.menu;
    EXPECT_TRUE(e.cursor.Calls().empty()) << c.menu;
    EXPECT_EQ(w.WaitsForClick(), c.waitsAgain) << c.menu;
    EXPECT_EQ(e.GetVariable(1), c.waitsAgain ? 0 : c.local) << c.menu;
    for (int i = 0; i < 3 && e.GetVariable(1) == 0; ++i) {
      Input(g, {WM_LBUTTONUP, 0, MakeLParam(10, 10)});
      Pass(g, 3);
    }
    EXPECT_EQ(e.GetVariable(1), c.local) << c.menu;
  }
}

// A page that fills the window waits inside its line, and the line goes on on the next page after
// the click. The right-click menu opens a map whose button's script, a menu script inside the
// menu, returns to it; the menu's own return gives the page the click wait it interrupted, so the
// rest of the line is not typed onto the full page.
TEST(MenuScripts, AMapButtonsMenuInsideTheRightClickMenuLeavesThePageWaiting) {
  std::string line = "> ";
  for (int i = 0; i < 20; ++i)
    line += "あいうえおかきくけこ";
  struct Case {
    const char* name;
    std::string button;
    std::string script;
  };
  const Case cases[] = {
      {"a button that sets a variable", "", "SetVar $3 1\nReturnFromMenu\n"},
      {"a save button", "snapshot 1\n", "QuickSlotSave\nSetVar $3 1\nReturnFromMenu\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptGameOptions options = WindowKeys();
    std::vector<std::uint8_t> map;
    std::string error;
    ASSERT_TRUE(kit::WriteClickableMap("button 0 100 100 120 120\nvalue 1\nscript 4\n" + c.button,
                                       map, error))
        << error;
    options.entries[{'e', 0}] = map;
    test::ScriptGame g({{0, "MsgWindowShow\n" + line + "\nPageWait\n" + kHalt},
                        {4, c.script},
                        {5, "OpenMap 0 $4 0\nReturnFromMenu\n"}},
                       options);
    MainExecutive& e = g.Engine();
    CTextWin& w = e.textWin;
    e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
    for (int i = 0; i < 400 && !w.WaitsForClick(); ++i)
      Pass(g, 1);
    ASSERT_TRUE(w.WaitsForClick());
    Pass(g, 3);
    const std::string page = w.PageText();
    ASSERT_LT(page.size(), 400u);  // the line goes on on the next page
    Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
    for (int i = 0; i < 20 && e.clickableMaps.MapOpen() == 0; ++i)
      Pass(g, 1);
    ASSERT_EQ(e.clickableMaps.MapOpen(), 1);
    Input(g, {WM_LBUTTONUP, 0, MakeLParam(110, 110)});
    Pass(g, 20);
    EXPECT_EQ(e.GetVariable(3), 1);  // the button's script ran
    EXPECT_EQ(e.cursor.ScriptNumber(), 0);
    EXPECT_TRUE(e.cursor.Calls().empty());
    EXPECT_TRUE(w.WaitsForClick());
    EXPECT_EQ(w.PageText().size(), page.size());
  }
}

// A click wait that ends without a menu (a click at a wait inside the page, a list picked by a
// digit key, an auto-mode advance) is not a menu's to give back: a right-click menu opened while
// the next line types returns to that line typing, and the page waits once it is whole.
TEST(MenuScripts, AMenuOpenedWhileALineTypesLetsItTypeOnAfterTheReturn) {
  constexpr const char* kLine = "> かきくけこさしすせそたちつてと\nPageWait\nSetVar $1 1\n";
  struct Case {
    const char* name;
    std::string before;  // ends a click wait without a menu
    bool autoMode;
  };
  const Case cases[] = {
      {"a click at a wait inside the page", "> あいう\nClickWait\n", false},
      {"a list picked by a digit key",
       "BeginChoiceList\nBeginChoice 1\n? はい\nShowChoices $2 -1\n", false},
      {"an auto-mode advance", "> あいう\nPageWait\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page as a game that no menu interrupted shows it when it waits.
    std::string whole;
    for (const bool rightClick : {false, true}) {
      test::ScriptGame g({{0, c.before + kLine + kHalt}, {5, "ReturnFromMenu\n"}}, WindowKeys());
      MainExecutive& e = g.Engine();
      CTextWin& w = e.textWin;
      e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
      w.MarkShown();
      w.ChooseTextSpeed(40);
      w.AutoAdvance().SetFlag(c.autoMode ? 1 : 0);
      // The wait before the line, ended without a menu.
      for (int i = 0; i < 200 && !w.WaitsForClick(); ++i)
        Pass(g, 1);
      ASSERT_TRUE(w.WaitsForClick());
      if (e.choiceList.IsOpen())
        Input(g, {WM_KEYDOWN, '1', 0});
      else if (!c.autoMode)
        Input(g, {WM_LBUTTONUP, 0, MakeLParam(10, 10)});
      for (int i = 0; i < 400 && w.WaitsForClick(); ++i)
        Pass(g, 1);
      // Half of the line typed.
      for (int i = 0; i < 400 && w.PageText().find("\x82\xb1") == std::string::npos; ++i)
        Pass(g, 1);
      ASSERT_NE(w.PageText().find("\x82\xb1"), std::string::npos);  // こ
      if (rightClick) {
        ASSERT_FALSE(w.WaitsForClick());
        Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
        Pass(g, 1);
        ASSERT_EQ(e.cursor.ScriptNumber(), 5);
      }
      for (int i = 0; i < 400 && !w.WaitsForClick(); ++i)
        Pass(g, 1);
      ASSERT_TRUE(w.WaitsForClick());
      EXPECT_EQ(e.cursor.ScriptNumber(), 0);
      EXPECT_EQ(e.GetVariable(1), 0);
      if (!rightClick)
        whole = w.PageText();
      else
        EXPECT_EQ(w.PageText(), whole);
    }
    EXPECT_NE(whole.find("\x82\xc6"), std::string::npos);  // と, the line's end
  }
}

// Script 3 shows a list of two items with highlight 1; a right click cancels into the menu
// script 5, which script 3 was called from script 0 to leave by 76.
constexpr const char* kList =
    "BeginChoiceList\nBeginChoice 1\n? はい\nBeginChoice 2\n? いいえ\nShowChoices $1 1\n"
    "SetVar $2 1\n@halt\nGotoLine @halt\n";

TEST(MenuScripts, AParkedListIsShownAgainAfterTheMenuUnlessItLeavesTheScript) {
  struct Case {
    const char* menu;
    bool shownAgain;
  };
  const Case cases[] = {
      {"ReturnFromMenu\n", true},
      {"RestoreAuto\n@spin\nGotoLine @spin\n", true},
      {"ReturnFromMenuAndCall\n", false},
  };
  for (const Case& c : cases) {
    test::ScriptGame g(
        {{0, std::string("CallScript 3\nSetVar $3 1\n") + kHalt}, {3, kList}, {5, c.menu}},
        WindowKeys());
    MainExecutive& e = g.Engine();
    CTextWin& w = e.textWin;
    e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
    for (int i = 0; i < 40 && e.Mode() != ModeChoice; ++i)
      Pass(g, 1);
    ASSERT_EQ(e.Mode(), ModeChoice) << c.menu;
    ASSERT_EQ(w.Choices().choiceRegions.rects.size(), 2u);
    const Rect item = w.Choices().choiceRegions.rects[0];
    Input(g, {WM_MOUSEMOVE, 0,
              MakeLParam((item.left + item.right) / 2, (item.top + item.bottom) / 2)});
    Pass(g, 1);
    ASSERT_EQ(w.Choices().selectWin.Hovered(), 0);
    const CSelectWin before = [&] {
      CSelectWin copy;
      copy.CopyFrom(w.Choices().selectWin);
      return copy;
    }();

    Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
    Pass(g, 1);
    ASSERT_EQ(e.cursor.ScriptNumber(), 5) << c.menu;
    EXPECT_TRUE(e.parkedChoiceWindows.Parked());
    EXPECT_EQ(e.Mode(), ModeNormal);
    EXPECT_FALSE(e.choiceList.IsOpen());
    EXPECT_TRUE(w.Choices().selectWin.Texts().empty());
    Pass(g, 4);

    EXPECT_FALSE(e.parkedChoiceWindows.Parked()) << c.menu;
    EXPECT_EQ(e.Mode(), c.shownAgain ? ModeChoice : ModeNormal) << c.menu;
    EXPECT_EQ(e.choiceList.IsOpen(), c.shownAgain) << c.menu;
    if (!c.shownAgain) {
      // The interrupted script 3 was left for script 0.
      EXPECT_EQ(e.GetVariable(3), 1);
      EXPECT_EQ(e.GetVariable(2), 0);
      continue;
    }
    EXPECT_EQ(w.Choices().selectWin.Texts(), before.Texts());
    EXPECT_EQ(w.Choices().selectWin.Values(), before.Values());
    EXPECT_EQ(w.Choices().selectWin.Hovered(), 0);
    EXPECT_TRUE(w.Choices().selectWin.Shown());
    EXPECT_EQ(w.Choices().highlight.Index(), 1);
    EXPECT_EQ(w.Choices().choiceRegions.rects.size(), 2u);
    EXPECT_TRUE(w.WaitsForClick());
    // The list picks as before the menu.
    Input(g, {WM_KEYDOWN, '2', 0});
    Pass(g, 1);
    EXPECT_EQ(e.GetVariable(1), 2) << c.menu;
    EXPECT_EQ(e.Mode(), ModeNormal);
  }
}

TEST(MenuScripts, ALeftScriptsParkedListDoesNotComeBackAfterALaterMenu) {
  test::ScriptGame g({{0, std::string("CallScript 3\nSetVar $3 1\n> あ\nClickWait\n") + kHalt},
                      {3, kList},
                      {5, "ReturnFromMenuAndCall\n"},
                      {6, "ReturnFromMenu\n"}},
                     WindowKeys());
  MainExecutive& e = g.Engine();
  e.textWin.MarkShown();
  e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
  for (int i = 0; i < 40 && e.Mode() != ModeChoice; ++i)
    Pass(g, 1);
  Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
  Pass(g, 1);
  for (int i = 0; i < 40 && !e.textWin.WaitsForClick(); ++i)
    Pass(g, 1);
  ASSERT_EQ(e.GetVariable(3), 1);
  e.menuScripts.SetScripts(6, e.menuScripts.WheelUpScript());
  Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
  Pass(g, 5);
  EXPECT_EQ(e.Mode(), ModeNormal);
  EXPECT_FALSE(e.choiceList.IsOpen());
}

// The first line's input wait armed by its command, then begun again over a page that waits
// for a click with the icon shown (a click wait holds the step before any command).
void RunWithClickWait(test::ScriptGame& g, int skipMode = 0, int skipFlag = 0) {
  MainExecutive& e = g.Engine();
  g.Run(1);
  ASSERT_TRUE(e.inputJumps.Waiting());
  if (skipMode != 0)
    e.fastForward.StartSkipMode();
  e.textWin.SetSkip(skipFlag);
  if (CAnimation* icon = e.textWin.WaitIcon(); icon != nullptr)
    icon->shownFlag = 1;
  e.textWin.HoldForPick();
  e.BeginInputWait();
}

TEST(MenuScripts, InputWaitsArmTheirLinesAndStopTheIconOutsideSkipMode) {
  struct Case {
    const char* line;
    int skipMode;
    int skipFlag;
    bool iconStopped;
  };
  const Case cases[] = {
      {"WaitInput 1 2 3 4\n", 0, 0, true},     {"WaitInput 1 2 3 4\n", 1, 1, false},
      {"WaitInput 1 2 3 4\n", 0, 1, false},    {"WaitInputTimed 1 2 0\n", 0, 0, true},
      {"WaitInputTimed 1 2 0\n", 1, 0, false},
  };
  for (const Case& c : cases) {
    test::ScriptGame g({{0, c.line}});
    MainExecutive& e = g.Engine();
    const auto icon = std::make_shared<CAnimation>();
    icon->shownFlag = 1;
    e.textWin.SetWaitIcon(icon);
    RunWithClickWait(g, c.skipMode, c.skipFlag);
    EXPECT_TRUE(e.inputJumps.Waiting()) << c.line;
    EXPECT_EQ(e.inputJumps.Lines().left, 1);
    EXPECT_EQ(e.inputJumps.Lines().right, 2);
    EXPECT_EQ(icon->shownFlag, c.iconStopped ? 0 : 1) << c.line << c.skipMode;
    // The input wait ends the click wait; no later menu's return brings it back.
    EXPECT_FALSE(e.textWin.WaitsForClick());
  }
  test::ScriptGame g({{0, "WaitInput 1 2 3 4\n"}});
  RunWithClickWait(g);
  EXPECT_EQ(g.Engine().inputJumps.Lines().wheelDown, 3);
  EXPECT_EQ(g.Engine().inputJumps.Lines().wheelUp, 4);
  EXPECT_FALSE(g.Engine().inputJumps.Timed());
}

TEST(MenuScripts, ATimedInputWaitOfZeroJumpsOnTheNextTickAndAClickGoesToTheInputLine) {
  struct Case {
    int ms;
    bool click;
    int variable;
  };
  const Case cases[] = {{0, false, 2}, {1000, true, 1}, {1000, false, 0}};
  for (const Case& c : cases) {
    const std::string source = "WaitInputTimed @a @b " + std::to_string(c.ms) +
                               "\n@a\nSetVar $1 1\n" + kHalt +
                               "@b\nSetVar $2 2\n@end\nGotoLine @end\n";
    test::ScriptGame g({{0, source}});
    MainExecutive& e = g.Engine();
    g.Run(1);
    ASSERT_TRUE(e.inputJumps.Waiting());
    g.Run(1);
    EXPECT_EQ(e.inputJumps.Waiting(), c.ms != 0) << c.ms;
    if (c.click)
      Input(g, {WM_LBUTTONUP, 0, MakeLParam(10, 10)});
    g.Run(3);
    EXPECT_EQ(e.GetVariable(1), c.variable == 1 ? 1 : 0) << c.ms << c.click;
    EXPECT_EQ(e.GetVariable(2), c.variable == 2 ? 2 : 0) << c.ms << c.click;
  }
}

TEST(MenuScripts, TheReturnLetsThePressedBarButtonGoAndRestoresTheMenuState) {
  test::ScriptGame g({{0, std::string("ReturnFromMenu\n") + kHalt}});
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.MarkButtonBarWindow();
  w.MarkShown();
  GGClickableMap& bar = w.CurrentBar();
  bar.Freeze();
  bar.MoveHover(0, 0);
  w.SetMenuActive(true);
  w.AutoAdvance().SetFlag(1);
  w.AutoAdvance().SuspendForMenu();
  w.TakeSavedTextSpeed(0, 30);
  e.menuScripts.NoteSnapshot();
  e.setCommands.Playing().MarkPlaying();
  e.setCommands.Playing().Suspend();
  e.fastForward.SetReadAll(1);
  e.CmdRightClickOff();
  g.Run(1);
  EXPECT_FALSE(bar.Frozen());
  EXPECT_EQ(bar.HoveredButton(), -1);
  EXPECT_FALSE(w.MenuActive());
  EXPECT_EQ(w.AutoAdvance().Flag(), 1);
  EXPECT_FALSE(w.AutoAdvance().Kept());
  EXPECT_EQ(w.Speed().ms, 30);
  EXPECT_EQ(e.setCommands.Playing().SetsPlaying(), 1);
  EXPECT_EQ(e.fastForward.ReadAll(), 0);
  EXPECT_EQ(e.menuScripts.RightClickOff(), 0);
  EXPECT_TRUE(e.parkedChoiceWindows.RestorePending());
  g.Run(1);
  EXPECT_FALSE(e.parkedChoiceWindows.RestorePending());
  EXPECT_EQ(e.menuScripts.Snapshot(), 0);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A w × h picture of one opaque colour.
std::vector<std::uint8_t> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::AlphaPicture(w, h, r, g, b);
}

// The popup's 48 × 48 frame (picture 1) and the select-pop's rows (2 highlighted, 3 others).
test::ScriptGameOptions PictureListKeys() {
  test::ScriptGameOptions o = WindowKeys();
  o.keys.insert(o.keys.end(), {{"P:", 1}, {"S:", 2}, {"US:", 3}});
  o.pictures = {{0, Solid(4, 4, 0, 0, 0)},
                {1, Solid(48, 48, 0, 200, 0)},
                {2, Solid(200, 30, 255, 0, 0)},
                {3, Solid(200, 30, 0, 0, 255)}};
  return o;
}

int ChoiceSprites(MainExecutive& e) {
  int n = 0;
  for (const auto& [layer, r] : e.draw.Sprites())
    n += r.pictureNumber == 9999 && r.owner == kNoOwner;
  return n;
}

TEST(MenuScripts, APopupOrSelectPopIsTakenOffForTheMenuAndBuiltAgainAfterIt) {
  const char* lists[] = {
      "BeginPopupList 100 50 9999\nBeginPopupChoice 10\n? 一\nBeginPopupChoice 20\n? 二二\n"
      "ShowPopup $1 1\n",
      "BeginSelectpopList 5 5 9999\nBeginSelectpopChoice 10\n? 一\nBeginSelectpopChoice 20\n"
      "? 二\nShowSelectpop $1 1\n",
  };
  for (const char* list : lists) {
    test::ScriptGame g({{0, std::string(list) + "SetVar $2 1\n" + kHalt}, {5, "ReturnFromMenu\n"}},
                       PictureListKeys());
    MainExecutive& e = g.Engine();
    CTextWin& w = e.textWin;
    e.menuScripts.SetScripts(5, e.menuScripts.WheelUpScript());
    for (int i = 0; i < 40 && e.Mode() != ModeChoice; ++i)
      Pass(g, 1);
    ASSERT_EQ(e.Mode(), ModeChoice) << list;
    const int kind = w.ChoiceKind();
    CSelectWin& window = *w.ChoiceWindowOfKind();
    const std::vector<std::string> texts = window.Texts();
    const auto tiles = w.Choices().popupWin.Tiles();
    const Rect picture = e.choiceList.Sprite().picture->rect.AsRect();
    ASSERT_EQ(ChoiceSprites(e), 1);

    Input(g, {WM_RBUTTONUP, 0, MakeLParam(10, 10)});
    Pass(g, 1);
    ASSERT_EQ(e.cursor.ScriptNumber(), 5) << list;
    EXPECT_EQ(ChoiceSprites(e), 0) << list;
    EXPECT_EQ(e.choiceList.Sprite().picture, nullptr);
    EXPECT_TRUE(window.Texts().empty());
    Pass(g, 4);

    EXPECT_EQ(e.Mode(), ModeChoice) << list;
    EXPECT_EQ(w.ChoiceKind(), kind);
    EXPECT_EQ(window.Texts(), texts) << list;
    EXPECT_EQ(w.Choices().highlight.Index(), 1);
    EXPECT_EQ(w.Choices().popupWin.Tiles(), tiles);
    ASSERT_EQ(ChoiceSprites(e), 1) << list;
    EXPECT_EQ(e.choiceList.Sprite().picture->rect.AsRect(), picture) << list;
    Input(g, {WM_KEYDOWN, '2', 0});
    Pass(g, 2);
    EXPECT_EQ(e.GetVariable(1), 20) << list;
    EXPECT_EQ(ChoiceSprites(e), 0) << list;
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(MenuScripts, ReturnsWithAnEmptyCallStackGoToTheStartOfScriptZero) {
  for (const char* ret : {"Return", "ReturnFromMenu", "ReturnFromMenuAndCall"}) {
    test::ScriptGame g({{0, std::string("AddVar $1 $1 1\n") + ret + "\nSetVar $2 1\n"}});
    g.Run(4);
    EXPECT_EQ(g.Engine().GetVariable(1), 2) << ret;
    EXPECT_EQ(g.Engine().GetVariable(2), 0) << ret;
  }
}

}  // namespace
}  // namespace quill
