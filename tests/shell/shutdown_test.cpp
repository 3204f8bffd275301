/*
 * Closes a started headless game by key, command and window message, then checks the question box,
 * the window and the end of the loop. Answers are queued before the message that raises the box.
 * With confirmation off or the engine uninitialised, closing asks nothing.
 */
#include <gtest/gtest.h>

#include "resources/engine_strings.h"
#include "support/headless_game.h"

namespace quill {
namespace {

using namespace platform;

TEST(Shutdown, EscAsksTheExitQuestionAndYesCloses) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.Platform().messageBox.QueueAnswer(IDYES);
  game.Platform().window.Input({WM_KEYDOWN, VK_ESCAPE, 0});
  game.RunPasses(5);
  EXPECT_TRUE(game.ended);
  // Fatal on failure, because element 0 is read next.
  ASSERT_EQ(game.Platform().messageBox.History().size(), 1u);
  const auto& box = game.Platform().messageBox.History()[0];
  EXPECT_EQ(box.text, resources::kConfirmExitText);
  EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(game.Platform().window.Destroyed());
}

TEST(Shutdown, DecliningLeavesTheGameAsItWas) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  // Long enough to be still running after the five passes, so a declined exit that dropped the
  // wait would show.
  game.Engine().wait.Start(100000);
  game.Platform().messageBox.QueueAnswer(IDNO);
  game.Platform().window.PostMessage({WM_COMMAND, 32771, 0});
  game.RunPasses(5);
  EXPECT_FALSE(game.ended);
  EXPECT_FALSE(game.Platform().window.Destroyed());
  EXPECT_EQ(game.Platform().messageBox.History().size(), 1u);
  EXPECT_EQ(game.Engine().startup.Running(), 1);
  EXPECT_TRUE(game.Engine().wait.Active());
  EXPECT_EQ(game.Engine().startup.Initialised(), 1);
}

TEST(Shutdown, WithoutConfirmationTheWindowClosesAtOnce) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  game.Engine().playerSettings.SetConfirmExit(0);
  // Sent rather than posted, so the window must already be destroyed when the call returns, before
  // a pass runs.
  game.Platform().window.SendMessage({WM_CLOSE, 0, 0});  // the system close
  EXPECT_TRUE(game.Platform().window.Destroyed());
  game.RunPasses(3);
  EXPECT_TRUE(game.ended);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

TEST(Shutdown, AnUninitialisedEngineClosesWithoutTheQuestion) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  // Confirmation is not switched off here, so the empty box history depends on this flag.
  game.Engine().startup.SetInitialised(0);
  game.Platform().window.PostMessage({WM_CLOSE, 0, 0});
  game.RunPasses(3);
  EXPECT_TRUE(game.ended);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
