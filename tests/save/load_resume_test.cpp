// A game loaded by a script command goes on with the line that was next when it was saved: the
// page after a page wait, the command after a choice list.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/messages.h"
#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

using platform::MakeLParam;

// Two pages, a popup whose pick is stored in $1, then what follows it (afterList) and a branch
// on the pick; the right click's menu script (script 1) quick-loads.
std::string StoryScript(const std::string& afterList) {
  return "MsgWindowShow\n"
         "> 一ページ目です。\n"
         "PageWait\n"
         "> 二ページ目です。\n"
         "PageWait\n"
         "BeginPopupList 9999 9999 9999\n"
         "BeginPopupChoice 1\n"
         "? 左\n"
         "BeginPopupChoice 2\n"
         "? 右\n"
         "ShowPopup $1 0\n" +
         afterList +
         "IfCompare $1 == 2 1\n"
         "> 右の道です。\n"
         "EndIf 1\n"
         "IfCompare $1 == 1 2\n"
         "> 左の道です。\n"
         "EndIf 2\n"
         "PageWait\n"
         "> 終わりです。\n"
         "PageWait\n"
         "@idle\n"
         "Wait 1000\n"
         "GotoLine @idle\n";
}

struct Story : test::ScriptGame {
  explicit Story(const std::string& afterList = "SetVar $2 7\n")
      : ScriptGame({{0, StoryScript(afterList)}, {1, "QuickSlotLoad\nReturnFromMenu\n"}},
                   Options()) {}
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.keys = {{"F:", 24},  {"N:", 1},     {"X:", 0},    {"Y:", 6}, {"AL:", 100},
              {"AT:", 20}, {"AR:", 1180}, {"AB:", 710}, {"M:", 20}};
    o.keys.push_back({"VR:", 3});
    o.keys.push_back({"RC:", 1});
    // The popup's frame: 16-pixel tiles.
    o.keys.push_back({"P:", 1});
    o.pictures = {{0, test::AlphaPicture(4, 4, 0, 0, 0)},
                  {1, test::AlphaPicture(48, 48, 0, 200, 0)}};
    return o;
  }
  MainExecutive& E() { return Engine(); }
  void Send(platform::Message m) {
    game.Platform().window.Input(m);
    game.Step(20);
  }
  // Runs until the page waits for a click or a list waits for a pick, and a few passes more, as
  // a player takes a moment before the next move.
  void ToWait() {
    game.Step(20);
    for (int i = 0; i < 500 && !E().textWin.WaitsForClick() && E().Mode() != ModeChoice; ++i)
      game.Step(20);
    for (int i = 0; i < 5; ++i)
      game.Step(20);
  }
  void Click() {
    Send({platform::WM_LBUTTONUP, 0, MakeLParam(640, 300)});
    ToWait();
  }
  void Pick(int i) {
    const Rect r = E().textWin.Choices().choiceRegions.rects.at(static_cast<std::size_t>(i));
    Send({platform::WM_LBUTTONUP, 0, MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
    ToWait();
  }
  // The right click's menu script loads the newest quick save, asked and answered yes.
  void QuickLoadFromTheMenu() {
    game.Platform().messageBox.QueueAnswer(platform::IDYES);
    Send({platform::WM_RBUTTONUP, 0, MakeLParam(640, 300)});
    for (int i = 0; i < 20; ++i)
      game.Step(20);
  }
  // The page holds the text of utf8 (and the end of its line).
  bool PageIs(const char* utf8) {
    const std::string s = E().Platform().codec.Utf8ToSjis(utf8);
    return E().textWin.PageText().compare(0, s.size(), s) == 0;
  }
};

TEST(LoadResume, ALoadAtAPageWaitGoesOnWithTheNextPage) {
  Story s;
  s.ToWait();
  ASSERT_TRUE(s.PageIs("一ページ目です。"));
  s.E().savedGames.BuildImage();
  s.E().QuickSave();
  s.Click();
  ASSERT_TRUE(s.PageIs("二ページ目です。"));

  s.QuickLoadFromTheMenu();
  ASSERT_TRUE(s.PageIs("一ページ目です。"));
  ASSERT_TRUE(s.E().textWin.WaitsForClick());
  s.Click();
  EXPECT_TRUE(s.PageIs("二ページ目です。"));
  s.Click();
  EXPECT_EQ(s.E().Mode(), ModeChoice);
  EXPECT_EQ(s.Boxes().size(), 1u);  // the load's question only
}

TEST(LoadResume, ALoadAtAChoiceListRunsTheCommandsAfterItAndTakesThePickedBranch) {
  // The list is followed by a command, or at once by the branch.
  for (const auto& [afterList, pick] :
       {std::pair<std::string, int>{"SetVar $2 7\n", 0}, {"SetVar $2 7\n", 1}, {"", 0}, {"", 1}}) {
    SCOPED_TRACE((afterList.empty() ? "the branch at once, pick " : "a command first, pick ") +
                 std::to_string(pick));
    const int set = afterList.empty() ? 0 : 7;
    Story s(afterList);
    s.ToWait();
    s.Click();
    s.Click();
    ASSERT_EQ(s.E().Mode(), ModeChoice);
    s.E().savedGames.BuildImage();
    s.E().QuickSave();
    // Played on the other way to the last page, then loaded back to the list.
    s.Pick(1 - pick);
    s.Click();
    ASSERT_TRUE(s.PageIs("終わりです。"));
    ASSERT_EQ(s.E().GetVariable(2), set);

    s.QuickLoadFromTheMenu();
    ASSERT_EQ(s.E().Mode(), ModeChoice);
    EXPECT_EQ(s.E().GetVariable(2), 0);
    s.Pick(pick);
    EXPECT_EQ(s.E().GetVariable(1), pick + 1);
    EXPECT_EQ(s.E().GetVariable(2), set);
    EXPECT_TRUE(s.PageIs(pick == 0 ? "左の道です。" : "右の道です。"));
    s.Click();
    EXPECT_TRUE(s.PageIs("終わりです。"));
    EXPECT_EQ(s.Boxes().size(), 1u);
  }
}

}  // namespace
}  // namespace quill
