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
#include "support/demo_player.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;

// Tab opens the settings; the screen page's transparency bar goes to pos and OK closes them.
void ChooseTransparency(platform::HeadlessPlatform& p, int pos) {
  p.dialogs.QueueScript([pos](HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 2);
    d.Drag(DrawDialog::kPage, DrawDialog::kTransparencyBar, pos);
    d.Click(0, TabDialog::kOk);
  });
  p.window.Input({platform::WM_KEYUP, platform::VK_TAB, 0});
}

// A 200 × 100 window panel in blue 200: a 4-pixel opaque border around a body of alpha 128 marked
// for the transparency setting (its blue and green alphas one below the red one).
std::vector<std::uint8_t> MarkedPanel() {
  kit::RgbaImage image{200, 100, {}};
  kit::RgbaImage alphas{200, 100, {}};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool border = x < 4 || y < 4 || x >= 196 || y >= 96;
      const std::uint8_t a = border ? 255 : 128;
      const std::uint8_t marked = border ? 255 : 127;
      image.rgba.insert(image.rgba.end(), {0, 0, 200, a});
      alphas.rgba.insert(alphas.rgba.end(), {a, marked, marked, 255});
    }
  }
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kAlpha, &alphas);
}

// The popup's 48 × 48 frame: red 200 at alpha 230, one alpha for all three colours.
std::vector<std::uint8_t> PopupFrame() {
  kit::RgbaImage image{48, 48, {}};
  for (int i = 0; i < 48 * 48; ++i)
    image.rgba.insert(image.rgba.end(), {200, 0, 0, 230});
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kAlpha);
}

// A window of the button bar: its static set is the panel at (100, 600), its one button at
// (100, 100); the full-screen layout's bar is a second panel at (500, 200), around its text area.
// Map 0 is a frame of picture 3 at (800, 200) with one button. Two pages wait; a right click
// calls the menu, by default a popup list of one item framed by picture 3. The screen behind is
// white.
class BarWindow : public ::testing::Test {
 protected:
  virtual std::string Menu() const {
    return "BeginPopupList 9999 9999 9999\nBeginPopupChoice 1\n? 一\nShowPopup $3 0\n"
           "ReturnFromMenu\n";
  }
  void SetUp() override {
    test::KitGame kit;
    kit.system.keys.insert(kit.system.keys.end(), {{"T:", CTextWin::kButtonBarWindow},
                                                   {"F:", 24},
                                                   {"AL:", 320},
                                                   {"AT:", 620},
                                                   {"AR:", 1100},
                                                   {"AB:", 700},
                                                   {"M:", 2},
                                                   {"NL:", 520},
                                                   {"NT:", 220},
                                                   {"NR:", 690},
                                                   {"NB:", 290},
                                                   {"NM:", 2},
                                                   {"P:", 3},
                                                   {"RC:", 1}});
    kit.archives.Add('b', 0, MarkedPanel());
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 0, 0x80, 0));
    kit.archives.Add('b', 2, test::OpaquePicture(20, 20, 0, 0xFF, 0));
    kit.archives.Add('b', 3, PopupFrame());
    kit.archives.Add('b', 4, MarkedPanel());
    // The sets: the window's panel and button, the full-screen panel, the map's frame and button.
    const char* const sets[] = {
        "pictures 0 0\nplacement 100 600 3 0\n", "pictures 0 1 2\nplacement 100 100 4 0\n",
        "pictures 4 4\nplacement 500 200 3 0\n", "pictures 3 3\nplacement 800 200 5 0\n",
        "pictures 1 1 2\nplacement 810 300 6 0\n"};
    for (int i = 0; i < 5; ++i)
      kit.archives.Add('f', i, test::DefinitionRecord(kit::WriteAnimationSet, sets[i]));
    kit.system.sectionA = test::DefinitionRecord(
        kit::WriteClickableMap, "static 0\nbutton 1 100 100 120 120\nhover 2 0\nnormal 1 0\n");
    kit.system.sectionB = test::DefinitionRecord(kit::WriteClickableMap, "static 2\n");
    kit.archives.Add('e', 0,
                     test::DefinitionRecord(kit::WriteClickableMap,
                                            "static 3\nbutton 4 810 300 830 320\nhover 2 0\n"
                                            "normal 1 0\n"));
    kit.scripts[0] =
        "MsgWindowShow 9999\nClearMessage\n> あいう\nPageWait\n> えお\nPageWait\n@halt\n"
        "GotoLine @halt\n";
    kit.scripts[1] = Menu();
    kit.Write(folder.Str());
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

// Pixels as 0xRRGGBB: the panel's body blended at 128 over white, as it is drawn at 0 %
// (255 + ((0 - 255) × 128 >> 8) = 127, 255 + ((200 - 255) × 128 >> 8) = 227); at 100 % it is
// left out and the white shows. Its border and the button are opaque either way.
constexpr std::uint32_t kBodyAtZero = 0x7F7FE3;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBorder = 0x0000C8;
constexpr std::uint32_t kButton = 0x008000;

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
