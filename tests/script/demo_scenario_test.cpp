#include <gtest/gtest.h>

#include "kit/game_build.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

TEST(DemoScenario, TheOpeningScriptTypesItsFirstPageAndWaits) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  for (int i = 0; i < 40; ++i)
    game.Step(20);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.running, 1);
  EXPECT_EQ(e.NumberSlots[0], 3);
  // The first page is typed into the message window and waits for the click.
  EXPECT_EQ(e.textWin.shown, 1);
  EXPECT_EQ(e.textWin.page.clickWait, 1);
  const std::string first = e.Platform().codec.Utf8ToSjis("Ｑｕｉｌｌのデモへようこそ。");
  EXPECT_EQ(e.textWin.page.pageText.substr(0, first.size()), first);
  EXPECT_NE(e.textWin.page.pageText.find(e.Platform().codec.Utf8ToSjis("３")), std::string::npos);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
