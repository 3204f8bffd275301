/*
 * Drives the input jumps and the script wait directly, handing them messages and elapsed
 * milliseconds in place of a running engine. Arming sets the target lines; the input or time-out
 * that ends the wait returns one of them and disarms it.
 */
#include "script/input_jumps.h"

#include <gtest/gtest.h>

#include "platform/messages.h"
#include "script/script_wait.h"

namespace quill {
namespace {

TEST(InputJumpLines, EachInputTakesItsLineUnlessATimeOutIsArmed) {
  struct Case {
    std::uint32_t message;
    int wheel;
    std::int32_t line;
  };
  const Case cases[] = {{platform::WM_LBUTTONUP, 0, 1},
                        {platform::WM_RBUTTONUP, 0, 2},
                        {platform::WM_MOUSEWHEEL, 0xFF88, 3},  // -120 in its low 16 bits
                        {platform::WM_MOUSEWHEEL, 120, 4},
                        {platform::WM_KEYDOWN, 0, 0}};
  for (const Case& c : cases) {
    InputJumps j;
    // The lines go in as left, right, wheel down, wheel up; a key press has none, so it yields 0
    // yet still ends the wait.
    j.Arm(1, 2, 3, 4);
    EXPECT_TRUE(j.Waiting());
    EXPECT_EQ(j.TakeInput(c.message, c.wheel), c.line) << c.message << " " << c.wheel;
    EXPECT_FALSE(j.Waiting());
    // With a time-out every input goes to the input line, once.
    j.ArmTimed(7, 8, 1000);
    EXPECT_EQ(j.TakeInput(c.message, c.wheel), 7);
    EXPECT_FALSE(j.Timed());
  }
}

TEST(InputJumpLines, TheTimeOutCountsElapsedTimeAndFiresOnce) {
  InputJumps j;
  j.ArmTimed(7, 8, 30);
  EXPECT_EQ(j.StepTimeout(10), std::nullopt);
  EXPECT_EQ(j.StepTimeout(19), std::nullopt);
  EXPECT_TRUE(j.Waiting());
  EXPECT_EQ(j.StepTimeout(1), 8);
  EXPECT_FALSE(j.Waiting());
  EXPECT_FALSE(j.Timed());
  j.ArmTimed(7, 8, 0);  // due on the first count
  EXPECT_EQ(j.StepTimeout(0), 8);
  // A plain input wait armed later keeps no time-out.
  j.Arm(1, 2, 3, 4);
  EXPECT_FALSE(j.Timed());
}

TEST(InputJumpLines, TheClickTargetIsTakenOnce) {
  InputJumps j;
  EXPECT_EQ(j.TakeClickTarget(), -1);
  j.SetClickTarget(12);
  EXPECT_EQ(j.TakeClickTarget(), 12);
  // Taking the target resets it to -1, the value for none.
  EXPECT_EQ(j.ClickTarget(), -1);
}

TEST(ScriptWaitCount, AWaitEndsOnThePassThatLeavesNothing) {
  ScriptWait w(0);
  w.Start(25);
  w.Tick(10);
  w.Tick(10);
  EXPECT_TRUE(w.Active());
  EXPECT_EQ(w.RemainingMs(), 5);
  // Only 5 ms remain, so this 10 ms tick overshoots and the remainder stops at 0, not -5.
  w.Tick(10);
  EXPECT_FALSE(w.Active());
  EXPECT_EQ(w.RemainingMs(), 0);
}

}  // namespace
}  // namespace quill
