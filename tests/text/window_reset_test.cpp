// The message window at a game reset: nothing of the old game's page, backlog, checkpoint or
// choice windows is left, and the window's own settings stay.
#include <gtest/gtest.h>

#include "support/choice_fixtures.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

TEST(WindowResetTest, NothingOfTheOldGamesPageIsLeftAndTheWindowsSettingsStay) {
  test::TextWindowFixture f;
  f.Start();
  CTextWin& w = f.win;
  ASSERT_TRUE(w.Shown());
  ASSERT_TRUE(w.Configured());
  w.SetPageText("old");
  w.EndPage();
  w.SetPageText("live");
  w.CheckpointPage();
  ASSERT_EQ(w.History().Texts().size(), 1u);
  ASSERT_EQ(w.BacklogBack(), 1);  // the old page in view
  w.SetSkip(1);
  w.SetMenuActive(true);
  test::LoadLayout(w.Choices().popupWin, {.laidOut = 1});
  test::LoadLayout(w.Choices().selectpopWin, {.built = 1});
  w.ChooseTextSpeed(10);

  w.ResetForNewGame();
  EXPECT_FALSE(w.Shown());
  EXPECT_FALSE(w.Configured());  // the next window command configures it in full
  EXPECT_FALSE(w.InBacklogView());
  EXPECT_FALSE(w.Skipping());
  EXPECT_FALSE(w.MenuActive());
  EXPECT_FALSE(w.Choices().popupWin.LaidOut());
  EXPECT_FALSE(w.Choices().selectpopWin.Built());
  EXPECT_TRUE(w.PageText().empty());
  EXPECT_TRUE(w.PreviousPageText().empty());
  EXPECT_TRUE(w.CheckpointText().empty());
  // The live page is not kept in the backlog of the new game either.
  EXPECT_TRUE(w.History().Texts().empty());
  EXPECT_EQ(w.Speed().ms, 10);
  EXPECT_EQ(w.Speed().chosenMs, 10);
}

}  // namespace
}  // namespace quill
