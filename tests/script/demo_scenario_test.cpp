#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
  EXPECT_EQ(e.startup.Running(), 1);
  EXPECT_EQ(e.variables.NumberSlot(0), 3);
  // The first page is typed into the message window and waits for the click.
  EXPECT_TRUE(e.textWin.Shown());
  EXPECT_TRUE(e.textWin.WaitsForClick());
  const std::string first = e.Platform().codec.Utf8ToSjis("Ｑｕｉｌｌのデモへようこそ。");
  EXPECT_EQ(e.textWin.PageText().substr(0, first.size()), first);
  EXPECT_NE(e.textWin.PageText().find(e.Platform().codec.Utf8ToSjis("３")), std::string::npos);
  // The window's graphics are the panel's set, not a picture of the 'b' list.
  EXPECT_EQ(e.textWin.WindowKind(), 1);
  EXPECT_EQ(e.textWin.WindowSet(), e.draw.Animations().sets.at(2).get());
  // The background and the character are on screen.
  EXPECT_EQ(e.draw.Animations().sets.at(0)->shownFlag, 1);
  EXPECT_EQ(e.draw.Animations().sets.at(1)->shownFlag, 1);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

// Clicks the middle of choice region i.
void ClickChoice(test::HeadlessGame& game, int i) {
  const Rect r =
      game.Engine().textWin.Choices().choiceRegions.rects.at(static_cast<std::size_t>(i));
  game.Platform().window.Input(
      {platform::WM_LBUTTONUP, 0,
       platform::MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
}

// Runs passes, clicking each page that waits and going on from the resting place half-way
// (its "go on" button, the lowest at the top right), until a choice list is open.
void RunToChoice(test::HeadlessGame& game) {
  MainExecutive& e = game.Engine();
  for (int i = 0; i < 2000 && (e.Mode() != ModeChoice || e.clickableMaps.MapOpen() != 0); ++i) {
    if (e.clickableMaps.MapOpen() != 0)
      game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(1160, 268)});
    else if (e.textWin.WaitsForClick())
      game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
    game.Step(20);
  }
}

// The message window as presented, without the click-wait icon (it animates).
std::vector<std::uint32_t> WindowPixels(test::HeadlessGame& game) {
  const CTextWin& w = game.Engine().textWin;
  const platform::WindowSurface& s = game.Platform().window.Surface();
  std::vector<std::uint32_t> out;
  for (int y = 510; y < 712; ++y) {
    for (int x = 40; x < 1240; ++x) {
      const bool icon = x >= w.WaitIconX() - 4 && x < w.WaitIconX() + 40 &&
                        y >= w.WaitIconY() - 4 && y < w.WaitIconY() + 40;
      out.push_back(icon ? 0 : s.PixelAt(x, y));
    }
  }
  return out;
}

// Pixels that differ by more than a shade: a redraw takes the normal colour, white, for text
// that was typed in the game's colour.
int FarPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int far = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int d =
          static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      if (d > 12 || d < -12) {
        ++far;
        break;
      }
    }
  }
  return far;
}

// Opens the right-click menu and picks its first item, "back to the game".
void MenuAndBack(test::HeadlessGame& game) {
  MainExecutive& e = game.Engine();
  game.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 200)});
  for (int i = 0; i < 40 && (e.cursor.ScriptNumber() != 1 || e.Mode() != ModeChoice); ++i)
    game.Step(20);
  ASSERT_EQ(e.cursor.ScriptNumber(), 1);
  ClickChoice(game, 0);
  for (int i = 0; i < 40; ++i)
    game.Step(20);
  ASSERT_EQ(e.cursor.ScriptNumber(), 0);
}

TEST(DemoScenario, TheRightClickMenuReturnsToThePageAsItWas) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  // The mixer plays along, so the first page's voice ends and its click-wait icon moves.
  for (int i = 0; i < 150; ++i) {
    game.Step(20);
    game.Platform().sound.RenderMs(20);
  }
  // At the click wait of the first page.
  ASSERT_TRUE(e.textWin.WaitsForClick());
  const std::string page = e.textWin.PageText();
  const std::vector<std::uint32_t> before = WindowPixels(game);
  const std::size_t sprites = e.draw.Sprites().size();
  MenuAndBack(game);
  EXPECT_EQ(e.textWin.PageText(), page);
  EXPECT_TRUE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 1);
  EXPECT_EQ(FarPixels(WindowPixels(game), before), 0) << "the page is not shown as it was";
  EXPECT_EQ(e.draw.Sprites().size(), sprites);

  // During the list in the message window: the items come back, with no icon beside them.
  RunToChoice(game);
  ClickChoice(game, 0);
  game.Step(20);
  RunToChoice(game);
  for (int i = 0; i < 10; ++i)
    game.Step(20);
  ASSERT_EQ(e.textWin.ChoiceKind(), 1);
  const std::vector<std::uint32_t> list = WindowPixels(game);
  MenuAndBack(game);
  EXPECT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(FarPixels(WindowPixels(game), list), 0) << "the list is not shown as it was";
  EXPECT_EQ(e.textWin.WaitIcon()->shownFlag, 0);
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
  ASSERT_EQ(e.Mode(), ModeChoice);
  const PopupWindow& p = e.textWin.Choices().popupWin;
  ASSERT_EQ(p.Texts().size(), 2u);
  EXPECT_EQ(p.TileSize(), 16);
  ASSERT_NE(p.PopupPicture(), nullptr);
  EXPECT_NEAR(p.PopupPicture()->x + p.PopupPicture()->width / 2, 640, 40);
  EXPECT_NEAR(p.PopupPicture()->y + p.PopupPicture()->height / 2, 360, 40);
  // Each page began with its own first line.
  const std::vector<std::string> pages{"Ｑｕｉｌｌのデモ", "句読点や", "三ページ目です"};
  ASSERT_EQ(e.textWin.History().Texts().size(), pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(e.textWin.History().Texts()[i].substr(0, sjis(pages[i].c_str()).size()),
              sjis(pages[i].c_str()));
  ClickChoice(game, 1);
  game.Step(20);
  EXPECT_EQ(e.choiceList.Sprite().picture, nullptr);
  // The line telling the way taken waits for the player.
  for (int i = 0; i < 150; ++i)
    game.Step(20);
  EXPECT_EQ(e.Mode(), ModeNormal);
  EXPECT_TRUE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.textWin.PageText().substr(0, sjis("左の道を選びました。").size()),
            sjis("左の道を選びました。"));

  // On the hill a list in the middle of the screen asks what to do.
  RunToChoice(game);
  ASSERT_EQ(e.Mode(), ModeChoice);
  ASSERT_EQ(e.textWin.ChoiceKind(), 4);
  ClickChoice(game, 0);
  game.Step(20);
  EXPECT_EQ(e.GetVariable(5), 1);

  // After the resting place the character walks back and a list in the message window follows.
  RunToChoice(game);
  ASSERT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(e.textWin.ChoiceKind(), 1);
  const std::string picked = sjis("左の道を選びました。");
  const auto& ended = e.textWin.History().Texts();
  EXPECT_TRUE(std::any_of(ended.begin(), ended.end(), [&](const std::string& t) {
    return t.substr(0, picked.size()) == picked;
  }));

  // A right click opens the menu over the list; going back shows the list again.
  game.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 200)});
  for (int i = 0; i < 40 && (e.textWin.ChoiceKind() != 3 || e.Mode() != ModeChoice); ++i)
    game.Step(20);
  ASSERT_EQ(e.cursor.ScriptNumber(), 1);
  ASSERT_EQ(e.textWin.Choices().popupWin.Texts().size(), 5u);
  ClickChoice(game, 0);
  for (int i = 0; i < 20 && e.cursor.ScriptNumber() != 0; ++i)
    game.Step(20);
  game.Step(20);
  ASSERT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(e.textWin.ChoiceKind(), 1);

  // The first item answers with its line.
  ClickChoice(game, 0);
  for (int i = 0; i < 60; ++i)
    game.Step(20);
  EXPECT_EQ(e.Mode(), ModeNormal);
  EXPECT_EQ(e.GetVariable(2), 1);
  const std::string sky = sjis("空は高く澄んでいました。");
  EXPECT_EQ(e.textWin.PageText().substr(0, sky.size()), sky);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

// Opens the right-click menu and picks item i.
void MenuPick(test::HeadlessGame& game, int i) {
  MainExecutive& e = game.Engine();
  game.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 200)});
  for (int n = 0; n < 40 && (e.cursor.ScriptNumber() != 1 || e.Mode() != ModeChoice); ++n)
    game.Step(20);
  ASSERT_EQ(e.cursor.ScriptNumber(), 1);
  ClickChoice(game, i);
}

TEST(DemoScenario, TheWheelShowsTheBacklogAndTheMenuOpensTheGalleryAndReturnsToTheTitle) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  CTextWin& w = e.textWin;
  auto run = [&](int passes) {
    for (int i = 0; i < passes; ++i)
      game.Step(20);
  };
  run(150);
  ASSERT_TRUE(w.WaitsForClick());
  const std::string first = w.PageText();
  game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
  for (int i = 0; i < 300 && !(w.WaitsForClick() && w.PageText() != first); ++i)
    game.Step(20);
  const std::string second = w.PageText();
  ASSERT_NE(second, first);

  // The wheel turned away from the player shows the page before; a click brings this one back.
  game.Platform().window.Input({platform::WM_MOUSEWHEEL, platform::WParam{120} << 16, 0});
  run(10);
  EXPECT_EQ(e.cursor.ScriptNumber(), 2);
  EXPECT_TRUE(w.InBacklogView());
  EXPECT_EQ(w.PageText(), first);
  game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
  run(10);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_FALSE(w.InBacklogView());
  EXPECT_EQ(w.PageText(), second);
  EXPECT_TRUE(w.WaitsForClick());
  // So does the wheel turned towards the player on the newest ended page.
  const platform::Message wheelUp{platform::WM_MOUSEWHEEL, platform::WParam{120} << 16, 0};
  const platform::Message wheelDown{platform::WM_MOUSEWHEEL, platform::WParam{0xFF88} << 16, 0};
  game.Platform().window.Input(wheelUp);
  run(10);
  ASSERT_EQ(e.cursor.ScriptNumber(), 2);
  EXPECT_EQ(w.PageText(), first);
  game.Platform().window.Input(wheelDown);
  run(10);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_FALSE(w.InBacklogView());
  EXPECT_EQ(w.PageText(), second);
  EXPECT_TRUE(w.WaitsForClick());

  // The gallery lists the pictures seen so far: the background, the character and the frame of
  // the menu's own popup.
  MenuPick(game, 1);
  for (int i = 0; i < 40 && e.Mode() != ModePictureList; ++i)
    game.Step(20);
  ASSERT_EQ(e.Mode(), ModePictureList);
  run(3);
  EXPECT_EQ(e.pictureList.ShownEntries(), (std::vector<std::int32_t>{0, 1, 2}));
  game.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 200)});
  run(20);
  EXPECT_EQ(e.Mode(), ModeNormal);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_EQ(w.PageText(), second);

  // Back to the title: No keeps the game, Yes starts it again from its first line.
  game.Platform().messageBox.QueueAnswer(platform::IDNO);
  MenuPick(game, 2);
  run(20);
  EXPECT_EQ(w.PageText(), second);
  game.Platform().messageBox.QueueAnswer(platform::IDYES);
  MenuPick(game, 2);
  run(20);
  EXPECT_EQ(game.Platform().messageBox.History().size(), 2u);
  EXPECT_TRUE(w.History().Texts().empty());
  run(150);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(w.WaitsForClick());
  EXPECT_EQ(w.PageText(), first);
}

}  // namespace
}  // namespace quill
