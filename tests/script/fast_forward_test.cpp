#include <gtest/gtest.h>

#include "support/script_game.h"

namespace quill {
namespace {

// Runs a game with its message window shown until its page waits for a click.
void RunToClickWait(test::ScriptGame& game, int passes) {
  game.Engine().textWin.MarkShown();
  game.Run(passes);
  ASSERT_TRUE(game.Engine().textWin.WaitsForClick());
}

// The mark of the line after the engine's current one, as a bar button reads it.
void RefreshReadMark(MainExecutive& e) {
  e.readMarks.SetNextAfterCurrent(e.cursor.ScriptNumber(),
                                  e.cursor.Lines().CurrentLine().IsEndLine(), e.cursor.Calls());
}

TEST(ReadMark, TheNextLinesMarkOrTheCallersNextLineAtAScriptsEnd) {
  test::ScriptGame game({{0, "CallScript 1\n> あと\nClickWait\n"}, {1, "> なか\nClickWait\n"}});
  MainExecutive& e = game.Engine();
  RunToClickWait(game, 12);
  ASSERT_EQ(e.cursor.ScriptNumber(), 1);
  ASSERT_TRUE(e.cursor.Lines().CurrentLine().IsEndLine());
  ASSERT_FALSE(e.cursor.Calls().empty());
  const std::int32_t next = e.cursor.Calls().back().line + 1;
  const auto refreshWith = [&](std::uint8_t mark) {
    e.readMarks.SetMark(0, next, mark);
    RefreshReadMark(e);
    return e.readMarks.NextLineRead();
  };
  EXPECT_EQ(refreshWith(0), 0);
  EXPECT_EQ(refreshWith(1), 1);
  EXPECT_EQ(refreshWith(0), 0);

  // At the start script's end with nothing to return to, the mark is left as it was.
  EXPECT_EQ(refreshWith(1), 1);
  test::ScriptGame alone({{0, "> なか\nClickWait\n"}});
  MainExecutive& a = alone.Engine();
  RunToClickWait(alone, 12);
  ASSERT_TRUE(a.cursor.Lines().CurrentLine().IsEndLine());
  ASSERT_TRUE(a.cursor.Calls().empty());
  a.readMarks.SetMark(0, 1, 1);
  a.readMarks.SetNextFrom(0, 1);
  ASSERT_EQ(a.readMarks.NextLineRead(), 1);
  a.readMarks.SetMark(0, 1, 0);
  RefreshReadMark(a);
  EXPECT_EQ(a.readMarks.NextLineRead(), 1);
}

TEST(ReadMark, InsideAScriptTheMarkAfterTheCurrentMessageIsRead) {
  test::ScriptGame game({{0, "> いち\nClickWait\n> に\nClickWait\n"}});
  MainExecutive& e = game.Engine();
  RunToClickWait(game, 8);
  ASSERT_FALSE(e.cursor.Lines().CurrentLine().IsEndLine());
  e.readMarks.SetMark(0, e.readMarks.CurrentMessageKey() + 1, 1);
  RefreshReadMark(e);
  EXPECT_EQ(e.readMarks.NextLineRead(), 1);
  // A key the map does not hold is unread and entered so.
  e.readMarks.Enter(0, e.readMarks.CurrentMessageKey() + 5);
  RefreshReadMark(e);
  EXPECT_EQ(e.readMarks.NextLineRead(), 0);
  EXPECT_EQ(e.readMarks.All().at(0).count(e.readMarks.CurrentMessageKey() + 1), 1u);
}

TEST(SkipModeCommand, EntersSkipModeOnlyOnReadTextOrWhenUnreadMaySkip) {
  test::ScriptGame game({{0, "SkipMode\n@halt\nGotoLine @halt\n"}});
  game.Run(3);
  EXPECT_EQ(game.Engine().fastForward.SkipMode(), 0);
  test::ScriptGame unread({{0, "SkipMode\n@halt\nGotoLine @halt\n"}});
  unread.Engine().fastForward.SetSkipUnread(1);
  unread.Run(3);
  EXPECT_EQ(unread.Engine().fastForward.SkipMode(), 1);
  EXPECT_TRUE(unread.Engine().textWin.Skipping());
}

}  // namespace
}  // namespace quill
