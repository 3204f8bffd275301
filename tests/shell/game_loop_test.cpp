#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "kit/sound_writer.h"
#include "support/headless_game.h"
#include "support/script_game.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using namespace platform;

TEST(GameLoop, MeasuresElapsedTimeBetweenPasses) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.Step(40);
  game.Step(25);
  // 25 ms waited, plus the 1 ms the previous pass slept while the engine waited.
  EXPECT_EQ(game.Engine().FrameMs(), 26);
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
  EXPECT_GE(game.Engine().FrameMs(), 30000);
  EXPECT_LT(game.Engine().FrameMs(), 30100);
}

TEST(GameLoop, TheFadeStepGoesOnWhileAModalBoxHoldsTheLoop) {
  // The music fades in from silence by 400 a step over two seconds.
  test::ScriptGameOptions o;
  o.entries[{'u', 0}] = kit::StreamEntry(0, 0, 0, test::MakeTones("tone 300 3000 0.3").ogg, true);
  test::ScriptGame game({{0, "BgmCrossFade 0 2000\n@halt\nGotoLine @halt\n"}}, o);
  game.Run(2);
  StreamChannel* music = game.Engine().sound.Channel(0);
  ASSERT_NE(music, nullptr);
  const auto volume = [&] {
    const auto l = music->Lock();
    return static_cast<int>(music->Volume());
  };
  const int before = volume();
  ASSERT_LT(before, -6000);
  // The player takes a second to decline the exit question: ten timer steps meanwhile.
  game.game.Platform().messageBox.QueueAnswer(IDNO, 1000);
  game.game.Platform().window.PostMessage({WM_CLOSE, 0, 0});
  game.Run(1);
  EXPECT_EQ(volume(), before + 4000);
}

TEST(GameLoop, WaitEndsOnTheFirstPassAtWhichItsTimeIsUsedUp) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.RunPasses(1);
  game.Engine().wait.Start(25);
  game.Engine().wait.Tick(10);
  game.Engine().wait.Tick(10);
  EXPECT_TRUE(game.Engine().wait.Active());
  game.Engine().wait.Tick(10);
  EXPECT_FALSE(game.Engine().wait.Active());
  EXPECT_EQ(game.Engine().wait.RemainingMs(), 0);
}

TEST(GameLoop, PassesMeasureTheTickCountInStepsOfTheSystemTimer) {
  HeadlessOptions o;
  o.timerStepMicroseconds = 15625;
  test::HeadlessGame game({}, o);
  ASSERT_TRUE(game.StartUp());
  // Passes 5 ms apart see no time, or one or more steps of 15.625 ms.
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) {
    game.Step(5);
    seen.insert(game.Engine().FrameMs());
  }
  EXPECT_TRUE(seen.count(15) == 1 || seen.count(16) == 1);
  for (const int ms : seen)
    EXPECT_TRUE(ms == 0 || ms >= 15) << ms;
}

}  // namespace
}  // namespace quill
