#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace quill {
namespace {

using namespace platform;

TEST(GameLoop, MeasuresElapsedTimeBetweenPasses) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.Step(40);
  game.Step(25);
  // 25 ms waited, plus the 1 ms the previous pass slept while the engine waited.
  EXPECT_EQ(game.Engine().frameMs, 26);
}

TEST(GameLoop, TheTimeAModalBoxIsOpenArrivesAsOneElapsedTime) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(2);
  // The player takes 30 s to decline the exit question.
  game.Platform().messageBox.QueueAnswer(IDNO, 30000);
  game.Platform().window.PostMessage({WM_CLOSE, 0, 0});
  game.RunPasses(1);  // the drain runs the box
  game.RunPasses(1);
  EXPECT_GE(game.Engine().frameMs, 30000);
  EXPECT_LT(game.Engine().frameMs, 30100);
}

TEST(GameLoop, TimersKeepArrivingWhileAModalBoxIsOpen) {
  HeadlessClock clock;
  HeadlessWindow window(clock);
  int timers = 0;
  int paints = 0;
  window.Create("t", 64, 64, {}, [&](const Message& m) {
    timers += m.message == WM_TIMER;
    paints += m.message == WM_PAINT;
  });
  window.SetTimer(1, 100);
  window.Queue().Invalidate({0, 0, 8, 8});
  window.PostMessage({WM_KEYDOWN, VK_RETURN, 0});
  HeadlessMessageBox box(clock, window);
  box.QueueAnswer(IDOK, 1000);
  EXPECT_EQ(box.Show("text", "caption", MB_OK), IDOK);
  EXPECT_EQ(timers, 10);
  EXPECT_EQ(paints, 1);
  // Input waits for the game loop.
  Message m;
  ASSERT_TRUE(window.PeekMessage(m));
  EXPECT_EQ(m.message, WM_KEYDOWN);
}

TEST(GameLoop, WaitEndsOnTheFirstPassAtWhichItsTimeIsUsedUp) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(1);
  game.Engine().waitActive = 1;
  game.Engine().waitRemainingMs = 25;
  game.Engine().frameMs = 10;
  game.Engine().TickWait();
  game.Engine().TickWait();
  EXPECT_EQ(game.Engine().waitActive, 1);
  game.Engine().TickWait();
  EXPECT_EQ(game.Engine().waitActive, 0);
  EXPECT_EQ(game.Engine().waitRemainingMs, 0);
}

TEST(GameLoop, TheStepOfTheTickCountFollowsTheSystemTimer) {
  HeadlessClock clock(15625);
  std::vector<std::uint32_t> ticks;
  for (int i = 0; i < 5; ++i) {
    ticks.push_back(clock.TickCount());
    clock.Sleep(1);
  }
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{0, 15, 31, 46, 62}));
}

}  // namespace
}  // namespace quill
