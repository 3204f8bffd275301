#include <gtest/gtest.h>

#include "support/script_game.h"

namespace quill {
namespace {

TEST(ReadMark, TheNextLinesMarkOrTheCallersNextLineAtAScriptsEnd) {
  test::ScriptGame game({{0, "CallScript 1\n> あと\nClickWait\n"}, {1, "> なか\nClickWait\n"}});
  MainExecutive& e = game.Engine();
  e.textWin.shown = 1;
  game.Run(12);
  ASSERT_EQ(e.scriptNumber, 1);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  ASSERT_TRUE(e.ScriptLines().CurrentLine().IsEndLine());
  ASSERT_FALSE(e.callStack.empty());
  const CallFrame& caller = e.callStack.back();
  e.ReadFlagMaps[0][caller.line + 1] = 1;
  e.nextLineRead = 0;
  e.RefreshReadMark();
  EXPECT_EQ(e.nextLineRead, 1);
  e.ReadFlagMaps[0][caller.line + 1] = 0;
  e.RefreshReadMark();
  EXPECT_EQ(e.nextLineRead, 0);

  // At the start script's end with nothing to return to, the mark is left as it was.
  e.callStack.clear();
  e.nextLineRead = 1;
  e.RefreshReadMark();
  EXPECT_EQ(e.nextLineRead, 1);
}

TEST(ReadMark, InsideAScriptTheMarkAfterTheCurrentMessageIsRead) {
  test::ScriptGame game({{0, "> いち\nClickWait\n> に\nClickWait\n"}});
  MainExecutive& e = game.Engine();
  e.textWin.shown = 1;
  game.Run(8);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  ASSERT_FALSE(e.ScriptLines().CurrentLine().IsEndLine());
  e.ReadFlagMaps[0][e.currentMessageKey + 1] = 1;
  e.RefreshReadMark();
  EXPECT_EQ(e.nextLineRead, 1);
  // A key the map does not hold is unread and entered so.
  e.currentMessageKey += 5;
  e.RefreshReadMark();
  EXPECT_EQ(e.nextLineRead, 0);
  EXPECT_EQ(e.ReadFlagMaps[0].count(e.currentMessageKey + 1), 1u);
}

TEST(SkipModeCommand, EntersSkipModeOnlyOnReadTextOrWhenUnreadMaySkip) {
  test::ScriptGame game({{0, "SkipMode\n@halt\nGotoLine @halt\n"}});
  game.Run(3);
  EXPECT_EQ(game.Engine().skipMode, 0);
  test::ScriptGame unread({{0, "SkipMode\n@halt\nGotoLine @halt\n"}});
  unread.Engine().skipUnread = 1;
  unread.Run(3);
  EXPECT_EQ(unread.Engine().skipMode, 1);
  EXPECT_EQ(unread.Engine().textWin.skip, 1);
}

}  // namespace
}  // namespace quill
