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

// Clicks the middle of choice region i.
void ClickChoice(test::HeadlessGame& game, int i) {
  const Rect r = game.Engine().textWin.choiceRegions.rects.at(static_cast<std::size_t>(i));
  game.Platform().window.Input(
      {platform::WM_LBUTTONUP, 0,
       platform::MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
}

// Runs passes, clicking each page that waits, until a choice list is open.
void RunToChoice(test::HeadlessGame& game) {
  MainExecutive& e = game.Engine();
  for (int i = 0; i < 2000 && e.mode != ModeChoice; ++i) {
    if (e.textWin.page.clickWait == 1)
      game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
    game.Step(20);
  }
}

TEST(DemoScenario, PlaysThroughBothChoicesAndTheRightClickMenu) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  const auto sjis = [&e](const char* text) { return e.Platform().codec.Utf8ToSjis(text); };

  // After two pages a popup asks which way to go, centred on the screen.
  RunToChoice(game);
  ASSERT_EQ(e.mode, ModeChoice);
  const PopupWindow& p = e.textWin.popupWin;
  ASSERT_EQ(p.texts.size(), 2u);
  EXPECT_EQ(p.tileSize, 16);
  ASSERT_NE(p.popupPicture, nullptr);
  EXPECT_NEAR(p.popupPicture->x + p.popupPicture->width / 2, 640, 40);
  EXPECT_NEAR(p.popupPicture->y + p.popupPicture->height / 2, 360, 40);
  ClickChoice(game, 1);
  game.Step(20);
  EXPECT_EQ(e.choiceSprite.picture, nullptr);

  // The character walks back and a list in the message window follows.
  RunToChoice(game);
  ASSERT_EQ(e.mode, ModeChoice);
  EXPECT_EQ(e.textWin.page.choiceKind, 1);
  const std::string picked = sjis("左の道を選びました。");
  ASSERT_FALSE(e.textWin.backlog.texts.empty());
  EXPECT_EQ(e.textWin.backlog.texts.back().substr(0, picked.size()), picked);

  // A right click opens the menu over the list; going back shows the list again.
  game.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 200)});
  for (int i = 0; i < 40 && (e.textWin.page.choiceKind != 3 || e.mode != ModeChoice); ++i)
    game.Step(20);
  ASSERT_EQ(e.scriptNumber, 1);
  ASSERT_EQ(e.textWin.popupWin.texts.size(), 2u);
  ClickChoice(game, 0);
  for (int i = 0; i < 20 && e.scriptNumber != 0; ++i)
    game.Step(20);
  game.Step(20);
  ASSERT_EQ(e.scriptNumber, 0);
  EXPECT_EQ(e.mode, ModeChoice);
  EXPECT_EQ(e.textWin.page.choiceKind, 1);

  // The first item answers with its line.
  ClickChoice(game, 0);
  for (int i = 0; i < 60; ++i)
    game.Step(20);
  EXPECT_EQ(e.mode, ModeNormal);
  EXPECT_EQ(e.GetVariable(2), 1);
  const std::string sky = sjis("空は高く澄んでいました。");
  EXPECT_EQ(e.textWin.page.pageText.substr(0, sky.size()), sky);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
