#include <gtest/gtest.h>

#include "kit/game_build.h"
#include "platform/messages.h"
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
  // The opening dissolve, then the page.
  for (int i = 0; i < 80; ++i)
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
  // The background and the character are on screen.
  EXPECT_EQ(e.draw.animationSets.at(0)->shownFlag, 1);
  EXPECT_EQ(e.draw.animationSets.at(1)->shownFlag, 1);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

TEST(DemoScenario, AfterTwoPagesAPopupChoiceLeadsOnToThePickedLine) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  // Pages are clicked on as they wait, until the list opens.
  for (int i = 0; i < 2000 && e.mode != ModeChoice; ++i) {
    if (e.textWin.page.clickWait == 1)
      game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
    game.Step(20);
  }
  ASSERT_EQ(e.mode, ModeChoice);
  const PopupWindow& p = e.textWin.popupWin;
  ASSERT_EQ(p.texts.size(), 2u);
  EXPECT_EQ(p.tileSize, 16);
  ASSERT_NE(p.popupPicture, nullptr);
  // Centred on the screen.
  EXPECT_NEAR(p.popupPicture->x + p.popupPicture->width / 2, 640, 40);
  EXPECT_NEAR(p.popupPicture->y + p.popupPicture->height / 2, 360, 40);
  const Rect left = e.textWin.choiceRegions.rects[1];
  game.Platform().window.Input(
      {platform::WM_LBUTTONUP, 0, platform::MakeLParam(left.left + 4, left.top + 4)});
  for (int i = 0; i < 60; ++i)
    game.Step(20);
  EXPECT_EQ(e.mode, ModeNormal);
  EXPECT_EQ(e.choiceSprite.picture, nullptr);
  const std::string picked = e.Platform().codec.Utf8ToSjis("左の道を選びました。");
  EXPECT_EQ(e.textWin.page.pageText.substr(0, picked.size()), picked);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
