#include <gtest/gtest.h>

#include "script/fast_forward.h"
#include "script/read_marks.h"

namespace quill {
namespace {

TEST(FastForwardState, RunsEndsInItsTickAndIsOverOnTheNext) {
  FastForward f;
  f.StartToUnread();
  EXPECT_TRUE(f.Running());
  EXPECT_EQ(f.ReadAll(), 1);
  f.End();
  EXPECT_FALSE(f.Running());
  EXPECT_TRUE(f.Active());  // ended in this tick: still holds back effects and sets
  EXPECT_EQ(f.SkipToChoice(), 2);
  EXPECT_EQ(f.ReadAll(), 0);
  f.ClearEnded();
  EXPECT_FALSE(f.Active());
  f.StartToChoice();
  f.Stop();
  EXPECT_EQ(f.SkipToChoice(), 0);  // off at once, never "ended"
  EXPECT_EQ(f.ReadAll(), 1);       // read-all is left to the caller
}

TEST(FastForwardState, ANewGameEndsSkippingAndAFastForwardToUnreadTakesReadAllWithIt) {
  struct Case {
    bool toUnread;
    int readAllAfter;
  };
  for (const Case c : {Case{false, 1}, Case{true, 0}}) {
    FastForward f;
    f.StartSkipMode();
    f.SetNoMoreChoices();
    f.SetReadAll(1);
    if (c.toUnread)
      f.StartToUnread();
    else
      f.StartToChoice();
    f.ResetGame();
    EXPECT_EQ(f.SkipMode(), 0);
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.NoMoreChoices(), 0);
    EXPECT_EQ(f.ReadAll(), c.readAllAfter) << c.toUnread;
  }
}

TEST(FastForwardState, SkipModeStartsOnReadLinesOrWhileUnreadMaySkipAndKeysHoldTheSetting) {
  FastForward f;
  EXPECT_FALSE(f.MayStartSkip(0));
  EXPECT_TRUE(f.MayStartSkip(1));
  f.HoldSkipUnread(1);  // Ctrl
  EXPECT_TRUE(f.MayStartSkip(0));
  f.ReleaseSkipUnread();
  EXPECT_EQ(f.SkipUnread(), 0);
}

TEST(ReadMarkMaps, ALineIsMarkedAsItIsPreparedExceptInASnapshotMenu) {
  ReadMarks m;
  m.Create({0, 5});
  EXPECT_EQ(m.Enter(5, 3), 0);
  EXPECT_TRUE(m.Record(0, 0, 0));  // first reading: the mark changes
  EXPECT_EQ(m.CurrentLineRead(), 0);
  EXPECT_EQ(m.Mark(5, 3), 1);
  EXPECT_EQ(m.Enter(5, 3), 1);
  EXPECT_FALSE(m.Record(1, 0, 0));
  EXPECT_EQ(m.NextLineRead(), 1);
  // A snapshot menu's lines are unread and stay so; read-all counts the line read.
  m.Enter(5, 4);
  EXPECT_FALSE(m.Record(0, 1, 1));
  EXPECT_EQ(m.CurrentLineRead(), 1);
  EXPECT_EQ(m.NextLineRead(), 0);
  EXPECT_EQ(m.All().at(5).at(4), 0);
  // A script without a map reads unread and keeps nothing.
  EXPECT_EQ(m.Enter(7, 1), 0);
  EXPECT_FALSE(m.Record(0, 0, 0));
  EXPECT_FALSE(m.SetMark(7, 1, 1));
  EXPECT_EQ(m.All().count(7), 0u);
}

TEST(ReadMarkMaps, TheNextLinesMarkEntersAnAbsentKeyAndIsKeptForAMenu) {
  ReadMarks m;
  m.Create({0});
  m.SetMark(0, 2, 1);
  m.SetNextFrom(0, 2);
  m.KeepForMenu();
  m.SetNextFrom(0, 9);
  EXPECT_EQ(m.NextLineRead(), 0);
  EXPECT_EQ(m.MenuNextLineRead(), 1);
  EXPECT_EQ(m.All().at(0).count(9), 1u);
  EXPECT_EQ(m.Mark(0, 10), 0);
  EXPECT_EQ(m.All().at(0).count(10), 0u);  // a plain look does not enter it
}

TEST(ReadMarkMaps, TheLineAfterTheCurrentMessageOrAfterTheCallAtAScriptsEnd) {
  ReadMarks m;
  m.Create({0, 3});
  m.SetMark(3, 8, 1);  // the message after the current one in script 3
  m.SetMark(0, 5, 1);  // the line after the call in script 0
  m.Enter(3, 7);
  CallStack calls(1);
  calls.back().script = 0;
  calls.back().line = 4;
  m.SetNextAfterCurrent(3, false, calls);  // inside script 3: its key 7 + 1
  EXPECT_EQ(m.NextLineRead(), 1);
  m.SetMark(3, 8, 0);
  m.SetNextAfterCurrent(3, false, calls);
  EXPECT_EQ(m.NextLineRead(), 0);
  m.SetNextAfterCurrent(3, true, calls);  // at its end: script 0, line 4 + 1
  EXPECT_EQ(m.NextLineRead(), 1);
  m.SetMark(0, 5, 0);
  m.SetNextAfterCurrent(3, true, calls);
  EXPECT_EQ(m.NextLineRead(), 0);
  // The start script's end has no line after it: the mark stays as it was.
  m.SetMark(3, 8, 1);
  m.SetNextAfterCurrent(3, false, calls);
  m.SetNextAfterCurrent(3, true, {});
  EXPECT_EQ(m.NextLineRead(), 1);
}

}  // namespace
}  // namespace quill
