#include <gtest/gtest.h>

#include <string>

#include "resources/engine_strings.h"
#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

// Game variables are 0 to 20, global ones 21 to 30. Script 0 counts its starts in global 21;
// the first start plays a little game (a variable, a local, an array element, a page of text
// and skip mode), then calls script 2 after the page; a later start marks global 22 and halts.
const char* kTitle =
    "AddVar $21 $21 1\n"
    "IfCompare $21 > 1 1\n"
    "SetVar $22 1\n"
    "@title\nGotoLine @title\n"
    "EndIf 1\n"
    "MsgWindowShow\n"
    "SetVar $1 5\n"
    "DeclareLocal 31\nSetVar $31 4\n"
    "ArraySet 1 0 9\n"
    "> ふるいページ\n"
    "PageWait\n"
    "CallScript 2\n"
    "@halt\nGotoLine @halt\n";

class GameReset : public ::testing::Test {
 protected:
  GameReset() : g(Scripts(), Options()) {
    MainExecutive& e = g.Engine();
    e.textWin.ChooseTextSpeed(0);
    e.draw.AddSprite(e.lzw, 0, 40, 40, 3, kNoOwner, 1, kStageSettled, -1);
    e.draw.RedrawAll();
  }
  static std::map<int, std::string> Scripts() {
    return {{0, kTitle},
            {1, "ReturnToTitle\nReturnFromMenu\n"},
            {2, "SetVar $2 7\nSkipMode\nResetGame\nSetVar $3 1\nReturn\n"}};
  }
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.keys = {{"F:", 24},   {"N:", 1},     {"X:", 0},    {"Y:", 6}, {"AL:", 100},
              {"AT:", 540}, {"AR:", 1180}, {"AB:", 710}, {"M:", 4}, {"RC:", 1}};
    o.pictures[0] = test::OpaquePicture(16, 16, 200, 30, 30);
    return o;
  }
  void RunToClickWait() {
    for (int i = 0; i < 100 && !g.Engine().textWin.WaitsForClick(); ++i)
      g.game.Step(16);
  }
  void Input(const Message& m, int passes) {
    g.game.Platform().window.Input(m);
    for (int i = 0; i < passes; ++i)
      g.game.Step(16);
  }
  // Everything of the first game is gone, and the title has started again.
  void ExpectFreshGame() {
    MainExecutive& e = g.Engine();
    EXPECT_EQ(e.GetVariable(22), 1);  // the title ran again
    EXPECT_EQ(e.GetVariable(21), 2);  // global variables stay
    EXPECT_EQ(e.cursor.ScriptNumber(), 0);
    EXPECT_TRUE(e.cursor.Calls().empty());
    EXPECT_EQ(e.cursor.IfDepth(), 1);  // inside the title's own conditional
    for (int k = 0; k <= 20; ++k)
      EXPECT_EQ(e.GetVariable(k), 0) << "game variable " << k;
    EXPECT_TRUE(e.variables.LocalBank().empty());
    EXPECT_EQ(e.variables.LocalCount(), 0);
    EXPECT_TRUE(e.variables.Arrays().at(1).empty());
    EXPECT_FALSE(e.textWin.Shown());
    EXPECT_FALSE(e.textWin.Configured());
    EXPECT_TRUE(e.textWin.PageText().empty());
    EXPECT_TRUE(e.textWin.CheckpointText().empty());
    EXPECT_TRUE(e.textWin.History().Texts().empty());
    EXPECT_EQ(e.textWin.History().ScrollPosition(), -1);
    EXPECT_EQ(e.fastForward.SkipMode(), 0);
    EXPECT_FALSE(e.textWin.Skipping());
    EXPECT_TRUE(e.draw.Sprites().empty());
    EXPECT_EQ(e.lzw.GetCachedPicture(0), nullptr);
    EXPECT_EQ(e.readMarks.All().at(0).empty(), false);  // read marks stay
    // With nothing left on the display list, a redraw shows only the background.
    e.draw.RedrawAll();
    EXPECT_EQ(e.draw.Bits()[(719 - 48) * 1280 * 3 + 48 * 3 + 2], 0xFF);
    EXPECT_EQ(e.draw.Bits()[(719 - 48) * 1280 * 3 + 48 * 3 + 1], 0xFF);
  }
  test::ScriptGame g;
};

TEST_F(GameReset, FromInsideACallEverythingOfTheOldGameIsGone) {
  RunToClickWait();
  ASSERT_EQ(g.Engine().GetVariable(1), 5);
  ASSERT_FALSE(g.Engine().draw.Sprites().empty());
  Input({WM_LBUTTONUP, 0, MakeLParam(600, 300)}, 20);
  EXPECT_EQ(g.Engine().GetVariable(3), 0);  // the line after the reset never ran
  ExpectFreshGame();
}

TEST_F(GameReset, ReturnToTitleFromTheMenuAsksAndOnlyYesResets) {
  RunToClickWait();
  g.game.Platform().messageBox.QueueAnswer(IDNO);
  Input({WM_RBUTTONUP, 0, MakeLParam(600, 300)}, 20);
  ASSERT_EQ(g.Boxes().size(), 1u);
  EXPECT_EQ(g.Boxes()[0].text, resources::kReturnToTitleQuestion);
  EXPECT_EQ(g.Boxes()[0].style, MB_ICONINFORMATION | MB_YESNO);
  MainExecutive& e = g.Engine();
  EXPECT_EQ(e.GetVariable(1), 5);  // No: the game goes on where it waited
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.textWin.WaitsForClick());

  g.game.Platform().messageBox.QueueAnswer(IDYES);
  Input({WM_RBUTTONUP, 0, MakeLParam(600, 300)}, 20);
  EXPECT_EQ(g.Boxes().size(), 2u);
  ExpectFreshGame();
  EXPECT_FALSE(e.textWin.MenuActive());
}

TEST(GameResetCommands, AResetDuringAMenuSnapshotPutsBackTheAutoModeOfBeforeTheMenu) {
  test::ScriptGame g({{0, "ResetGame\n@halt\nGotoLine @halt\n"}});
  MainExecutive& e = g.Engine();
  e.menuScripts.NoteSnapshot();
  e.textWin.AutoAdvance().SetFlag(1);
  e.textWin.AutoAdvance().SuspendForMenu();
  e.textWin.AutoAdvance().Count(300);
  g.Run(3);
  EXPECT_EQ(e.menuScripts.Snapshot(), 0);
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 1);
  EXPECT_FALSE(e.textWin.AutoAdvance().Kept());
  EXPECT_EQ(e.textWin.AutoAdvance().Counted(), 0);
}

TEST(GameResetCommands, AResetEndsTheMusicFileAFastForwardAClickTargetAndABacklogViewOfTheOldGame) {
  test::ScriptGame g({{0, "ResetGame\n@halt\nGotoLine @halt\n"}});
  MainExecutive& e = g.Engine();
  e.fastForward.StartToUnread();
  e.fastForward.StartToChoice();
  e.inputJumps.SetClickTarget(1);
  e.textWin.History().Append("\x82\xA0", 30);  // a page the backlog menu pages back to
  ASSERT_EQ(e.textWin.BacklogBack(), 1);
  // A save image said music file 0 plays.
  e.sound.MusicFile().Restore(1, 0, false);
  ASSERT_TRUE(e.sound.MusicFile().Playing());
  g.Run(3);
  EXPECT_FALSE(e.sound.MusicFile().Playing());  // the music file stops
  EXPECT_EQ(e.sound.MusicFile().RememberedFile(), -1);
  EXPECT_EQ(e.fastForward.SkipToUnread(), 0);
  EXPECT_EQ(e.fastForward.ReadAll(), 0);
  EXPECT_EQ(e.fastForward.SkipToChoice(), 0);
  EXPECT_EQ(e.inputJumps.ClickTarget(), -1);
  EXPECT_FALSE(e.textWin.InBacklogView());
  EXPECT_EQ(e.textWin.History().ScrollPosition(), -1);
}

TEST(GameResetCommands, SysStopEndsSkipModeAndShowsItsBoxThenTheScriptGoesOn) {
  test::ScriptGame g({{0, "SkipMode\nSysStop\nSetVar $1 1\n@halt\nGotoLine @halt\n"}});
  MainExecutive& e = g.Engine();
  e.readMarks.MarkCurrentRead();
  g.Run(6);
  ASSERT_EQ(g.Boxes().size(), 1u);
  EXPECT_EQ(g.Boxes()[0].text, resources::kSysStopText);
  EXPECT_EQ(g.Boxes()[0].style, MB_ICONINFORMATION);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
  EXPECT_EQ(e.GetVariable(1), 1);
}

TEST(GameResetCommands, ClearPartSetTakesItsPicturesOffAndClosesTheMap) {
  test::ScriptGameOptions o;
  o.pictures[0] = test::OpaquePicture(16, 16, 200, 30, 30);
  o.pictures[1] = test::OpaquePicture(16, 16, 30, 30, 200);
  test::ScriptGame g({{0, "@halt\nGotoLine @halt\n"}}, o);
  MainExecutive& e = g.Engine();
  e.draw.AddSprite(e.lzw, 0, 10, 10, 2, kNoOwner, 1, kStageSettled, -1);
  e.draw.AddSprite(e.lzw, 1, 100, 10, 2, kNoOwner, 1, kStageSettled, -1);
  e.clickableMaps.CurrentPartSet().pictures = {0};
  e.clickableMaps.RestoreOpenMap(1, 0, nullptr);
  e.CmdClearPartSet();
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
  EXPECT_TRUE(e.clickableMaps.CurrentPartSet().pictures.empty());
  EXPECT_EQ(e.draw.FindSprite(0, kNoOwner).picture, nullptr);
  EXPECT_NE(e.draw.FindSprite(1, kNoOwner).picture, nullptr);  // not of the part set
  EXPECT_EQ(e.lzw.GetCachedPicture(0), nullptr);
}

}  // namespace
}  // namespace quill
