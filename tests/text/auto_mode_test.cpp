#include <gtest/gtest.h>

#include "text/auto_mode.h"

namespace quill {
namespace {

TEST(AutoMode, AMenuScriptSwitchesItOffAndItsReturnBringsTheStateBack) {
  for (const int flag : {0, 1}) {
    AutoMode a;
    a.SetFlag(flag);
    a.Count(500);
    a.SuspendForMenu();
    EXPECT_FALSE(a.On());
    EXPECT_TRUE(a.Kept());
    EXPECT_EQ(a.Counted(), 0);
    EXPECT_TRUE(a.ResumeKept());
    EXPECT_EQ(a.Flag(), flag);
    EXPECT_FALSE(a.Kept());
    // Nothing kept: a second return changes nothing.
    a.SetFlag(1 - flag);
    EXPECT_FALSE(a.ResumeKept());
    EXPECT_EQ(a.Flag(), 1 - flag);
  }
}

TEST(AutoMode, ANewGameStateBringsTheKeptStateBackCountedAnew) {
  for (const bool kept : {false, true}) {
    AutoMode a;
    a.SetFlag(1);
    if (kept)
      a.SuspendForMenu();
    a.Count(300);
    a.ResumeKeptAnew();
    EXPECT_EQ(a.Flag(), 1) << kept;
    EXPECT_FALSE(a.Kept()) << kept;
    // The count starts again only where a kept state came back.
    EXPECT_EQ(a.Counted(), kept ? 0 : 300) << kept;
  }
}

TEST(AutoMode, SettlingKeepsTheSwitchAndStartsTheCountAgain) {
  AutoMode a;
  a.SetFlag(1);
  a.SuspendForMenu();
  a.TakeKeptState();
  a.Toggle();  // the auto-mode command from a menu: the kept on becomes off
  a.Count(40);
  EXPECT_FALSE(a.Settle());
  EXPECT_EQ(a.Flag(), 0);
  EXPECT_EQ(a.KeptFlag(), 0);
  EXPECT_FALSE(a.Kept());
  EXPECT_EQ(a.Counted(), 0);

  // A flag other than 0 or 1 (a settings file) is on, and settles to 1.
  a.SetFlag(7);
  EXPECT_TRUE(a.On());
  EXPECT_FALSE(a.Paces());
  EXPECT_TRUE(a.Settle());
  EXPECT_EQ(a.Flag(), 1);
  EXPECT_EQ(a.KeptFlag(), 1);
  EXPECT_TRUE(a.Paces());
}

}  // namespace
}  // namespace quill
