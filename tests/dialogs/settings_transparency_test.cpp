// The window transparency chosen in the settings dialog, as the player sees it once the dialog
// closes: on a window made of a button bar or of one picture, over a map whose buttons wait for a
// pick, and on the frames of the right-click menu, which fade only where they are marked for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/tab_dialog.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "platform/messages.h"
#include "support/bar_window_game.h"
#include "support/demo_player.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;

using test::ChooseTransparency;
using test::MarkedPanel;

// The game of the button bar with two pages that wait; a right click calls the menu, by default a
// popup list of one item framed by picture 3.
constexpr const char* kScript =
    "MsgWindowShow 9999\nClearMessage\n> あいう\nPageWait\n> えお\nPageWait\n@halt\n"
    "GotoLine @halt\n";

class BarWindow : public ::testing::Test {
 protected:
  virtual std::string Menu() const {
    return "BeginPopupList 9999 9999 9999\nBeginPopupChoice 1\n? 一\nShowPopup $3 0\n"
           "ReturnFromMenu\n";
  }
  void SetUp() override {
    test::WriteBarWindowGame(folder.Str(), kScript, Menu());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    Pass(60);
  }
  void Pass(int n) {
    for (int i = 0; i < n; ++i)
      game->Step(20);
  }
  std::uint32_t Shown(int x, int y) { return game->Platform().window.Surface().PixelAt(x, y); }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

using test::kBodyAtZero;
using test::kBorder;
using test::kButton;
using test::kWhite;

TEST_F(BarWindow, ANewTransparencyShowsOnTheBarAtOnceAndStaysOnTheNextPage) {
  ASSERT_TRUE(game->Engine().textWin.WaitsForClick());
  ASSERT_EQ(Shown(150, 650), kBodyAtZero);
  ChooseTransparency(game->Platform(), 255);
  Pass(3);
  EXPECT_EQ(game->Engine().textWin.CurrentBar().Transparency(), 255);
  EXPECT_EQ(Shown(150, 650), kWhite);
  EXPECT_EQ(Shown(101, 601), kBorder);
  EXPECT_EQ(Shown(110, 110), kButton);
  // The next page draws the bar again, with the new transparency.
  game->Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 300)});
  Pass(60);
  ASSERT_TRUE(game->Engine().textWin.WaitsForClick());
  EXPECT_EQ(Shown(150, 650), kWhite);

  // The right-click menu's frame is its own and keeps its look at 100 %: red 200 at 230 over
  // white, 255 + ((200 - 255) × 230 >> 8) = 205 and 255 + ((0 - 255) × 230 >> 8) = 25.
  game->Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)});
  Pass(30);
  const PicturePtr popup = game->Engine().textWin.Choices().popupWin.PopupPicture();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup->x + 5, popup->y + 5), 0xCD1919u);
  EXPECT_EQ(Shown(popup->x + 30, popup->y + 30), 0xCD1919u);
}

// The frames of other forms of the right-click menu at 100 %, chosen while the bar waits. Each
// frame takes the byte, yet only pixels marked for the setting fade: the full-screen layout's
// bar, which frames the menu's list, loses its marked body and keeps its opaque border, and a
// map opened over the window keeps its frame of one alpha per pixel as it looks at 0 %.
struct MenuFrame {
  const char* menu;
  bool fullScreenBar;  // the frame is the full-screen layout's bar, else map 0's frame
};

class BarWindowMenu : public BarWindow, public ::testing::WithParamInterface<MenuFrame> {
 protected:
  std::string Menu() const override { return GetParam().menu; }
};

TEST_P(BarWindowMenu, TheMenusFrameKeepsWhatIsNotMarkedForTheSetting) {
  ChooseTransparency(game->Platform(), 255);
  Pass(3);
  game->Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)});
  Pass(60);
  MainExecutive& e = game->Engine();
  if (GetParam().fullScreenBar) {
    ASSERT_EQ(e.textWin.Layout(), 1);
    EXPECT_EQ(e.textWin.Bar(1).Transparency(), 255);
    EXPECT_EQ(Shown(501, 201), kBorder);
    EXPECT_EQ(Shown(698, 298), kBorder);
    EXPECT_EQ(Shown(680, 280), kWhite);
  } else {
    ASSERT_NE(e.clickableMaps.ActiveMap(), nullptr);
    EXPECT_EQ(e.clickableMaps.ActiveMap()->Transparency(), 255);
    // Red 200 at 230 over white, as for the popup's frame.
    EXPECT_EQ(Shown(805, 205), 0xCD1919u);
    EXPECT_EQ(Shown(840, 240), 0xCD1919u);
    EXPECT_EQ(Shown(815, 305), kButton);
  }
  EXPECT_EQ(Shown(150, 650), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BarWindowMenu,
    ::testing::Values(MenuFrame{"FullScreenTextOn 0\nBeginChoiceList\nBeginChoice 1\n> 一\n"
                                "ShowChoices $3 0\nFullScreenTextOff 0\nReturnFromMenu\n",
                                true},
                      MenuFrame{"OpenMap 0 $3 0\nReturnFromMenu\n", false}),
    [](const ::testing::TestParamInfo<MenuFrame>& info) {
      return info.param.fullScreenBar ? "FullScreenBar" : "MapFrame";
    });

// A window of one picture, the panel at the bottom edge (0, 620): a transparency chosen while the
// window is hidden shows when it comes back, and at the next start.
TEST(SettingsTransparency, AWindowPictureTakesTheTransparencyChosenWhileItWasNotShown) {
  test::TempDir folder;
  test::KitGame kit;
  kit.system.keys.insert(
      kit.system.keys.end(),
      {{"T:", 0}, {"F:", 24}, {"AL:", 320}, {"AT:", 640}, {"AR:", 1100}, {"AB:", 700}, {"M:", 2}});
  kit.archives.Add('b', 0, MarkedPanel());
  // A page, then the window hidden until a click and shown again for the last page.
  kit.scripts[0] =
      "MsgWindowShow\nClearMessage\n> あいう\nPageWait\nMsgWindowHide\n"
      "WaitInput @back @back @back @back\n@back\nMsgWindowShow\nClearMessage\n> かき\nPageWait\n"
      "@halt\nGotoLine @halt\n";
  kit.Write(folder.Str());
  const auto body = [](test::HeadlessGame& g) {
    return g.Platform().window.Surface().PixelAt(150, 680);
  };
  const auto pass = [](test::HeadlessGame& g, int n) {
    for (int i = 0; i < n; ++i)
      g.Step(20);
  };
  const auto click = [&pass](test::HeadlessGame& g) {
    g.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 300)});
    pass(g, 60);
  };
  {
    test::HeadlessGame first(folder.Str());
    ASSERT_TRUE(first.StartUp());
    pass(first, 60);
    ASSERT_EQ(body(first), kBodyAtZero);
    click(first);
    ASSERT_FALSE(first.Engine().textWin.Shown());
    ChooseTransparency(first.Platform(), 255);
    pass(first, 3);
    click(first);
    ASSERT_TRUE(first.Engine().textWin.WaitsForClick());
    EXPECT_EQ(body(first), kWhite);
    EXPECT_EQ(first.Platform().window.Surface().PixelAt(1, 621), kBorder);
  }
  test::HeadlessGame next(folder.Str());
  ASSERT_TRUE(next.StartUp());
  pass(next, 60);
  ASSERT_EQ(next.Engine().textWin.Transparency(), 255);
  EXPECT_EQ(body(next), kWhite);
}

TEST(SettingsTransparency, ANewTransparencyShowsAtOnceWhileAMapsButtonsWaitForAPick) {
  test::DemoPlayer p;
  ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == test::DemoPlayer::kRestMap; }));
  p.Run(20);
  ASSERT_EQ(p.E().Mode(), ModeChoice);
  // The panel's body over the background hill at (140, 610): the panel's own colour at 0 %, the
  // background picture's pixel at 100 %, where its marked pixels are left out.
  const std::vector<std::uint8_t> png =
      test::ReadFileBytes(std::string(QUILL_DEMO_SOURCE_DIR) + "/pictures/background.png");
  const std::optional<kit::RgbaImage> background = kit::ReadPng(png);
  ASSERT_TRUE(background.has_value());
  const std::size_t at = (static_cast<std::size_t>(610) * 1280 + 140) * 4;
  const std::uint32_t hill = static_cast<std::uint32_t>(background->rgba[at]) << 16 |
                             static_cast<std::uint32_t>(background->rgba[at + 1]) << 8 |
                             background->rgba[at + 2];
  const auto shown = [&p] { return p.Platform().window.Surface().PixelAt(140, 610); };
  ASSERT_NE(shown(), hill);
  ChooseTransparency(p.Platform(), 255);
  p.Run(3);
  EXPECT_EQ(shown(), hill);
  EXPECT_EQ(p.OpenMap(), test::DemoPlayer::kRestMap);
  EXPECT_EQ(p.E().clickableMaps.ActiveMap()->Transparency(), 255);
  // The buttons are still there and still answer: "go on" leaves the resting place.
  p.ClickButton(test::DemoPlayer::kGoOn);
  p.Run(30);
  EXPECT_EQ(p.OpenMap(), -1);
}

}  // namespace
}  // namespace quill
