// Full screen on the headless display: where the picture lies on displays of several shapes, the
// game pixel under the mouse, the menu strip, refused changes, refresh rates and the saved flag.
#include <gtest/gtest.h>

#include "resources/engine_strings.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using namespace platform;

void AltEnter(test::HeadlessGame& game) {
  game.Platform().window.SendMessage({WM_SYSKEYUP, VK_RETURN, 0});
}

// The window as the game opens it: 1280×720 below a 20-pixel menu bar.
constexpr Rect kWindowRect{100, 80, 1380, 820};

// A display of w×h that has that one mode and runs it as its desktop.
void UseDisplay(test::HeadlessGame& game, int w, int h) {
  game.Platform().display.desktop = {w, h, 32, 60};
  game.Platform().display.modes = {{w, h, 32, 60}};
}

// The picture of the 1280×720 game on a full screen, and the game pixel (on both axes) shown
// 3 pixels right of and below its top-left corner.
struct Picture {
  int width, height, left, top;
  int pixel3;
};

struct DisplayCase {
  int width, height;
  Picture scaled;    // full screen by scaling
  double scale;      // its factor
  int integral;      // whole: only what changed is stretched
  Picture unscaled;  // full screen by a display-mode change
};

// Worked out by hand: wider than 16:9 gets bars left and right, narrower above and below.
const DisplayCase kDisplays[] = {
    {1280, 720, {1280, 720, 0, 0, 3}, 1.0, 1, {1280, 720, 0, 0, 3}},
    {1920, 1080, {1920, 1080, 0, 0, 2}, 1.5, 0, {1280, 720, 320, 180, 3}},
    {2560, 1080, {1920, 1080, 320, 0, 2}, 1.5, 0, {1280, 720, 640, 180, 3}},
    {1280, 1024, {1280, 720, 0, 152, 3}, 1.0, 1, {1280, 720, 0, 152, 3}},
    {3840, 2160, {3840, 2160, 0, 0, 1}, 3.0, 1, {1280, 720, 1280, 720, 3}},
};

// The game pixel at window (mx, my), and the presented pixel there: the back buffer's pixel
// when it lies on the picture, black in a bar.
void ExpectPosition(test::HeadlessGame& game, const Picture& p, int mx, int my, int x, int y) {
  game.app->mouseX = mx;
  game.app->mouseY = my;
  game.app->ToGameCoords();
  EXPECT_EQ(game.app->mouseX, x) << "at " << mx << "," << my;
  EXPECT_EQ(game.app->mouseY, y) << "at " << mx << "," << my;
  const bool onPicture =
      mx >= p.left && mx < p.left + p.width && my >= p.top && my < p.top + p.height;
  const std::uint32_t shown = game.Platform().window.Surface().PixelAt(mx, my);
  EXPECT_EQ(shown, onPicture ? test::BackColour(game.Engine().draw, x, y) : 0u)
      << "shown at " << mx << "," << my;
}

TEST(FullScreen, EveryDisplayShowsTheWholeGameInItsShapeAndTheMouseFindsItsPixels) {
  for (const DisplayCase& c : kDisplays) {
    for (int scaling : {1, 0}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                   (scaling ? " scaled" : " by mode"));
      test::HeadlessGame game;
      UseDisplay(game, c.width, c.height);
      // The game opens in a window even where it would not fit the screen, to enter full
      // screen from it.
      game.Platform().display.roomWidth = 4000;
      game.Platform().display.roomHeight = 4000;
      ASSERT_TRUE(game.StartUp());
      game.RunPasses(1);
      MainExecutive& e = game.Engine();
      CDraw& d = e.draw;
      test::FillPattern(d);
      e.playerSettings.SetScaleBySoftware(scaling);
      AltEnter(game);
      ASSERT_EQ(e.playerSettings.FullScreen(), 1);
      game.app->PresentFrame();

      const Picture& p = scaling ? c.scaled : c.unscaled;
      HeadlessWindow& window = game.Platform().window;
      EXPECT_TRUE(window.FullScreen());
      EXPECT_EQ(window.ClientRect(), (Rect{0, 0, c.width, c.height}));
      EXPECT_EQ(window.WindowRect(), (Rect{0, -20, c.width, c.height}));  // bar above the screen
      EXPECT_EQ(d.Presentation().displayWidth, c.width);
      EXPECT_EQ(d.Presentation().displayHeight, c.height);
      EXPECT_EQ(d.Presentation().picture.width, p.width);
      EXPECT_EQ(d.Presentation().picture.height, p.height);
      EXPECT_EQ(d.Presentation().picture.left, p.left);
      EXPECT_EQ(d.Presentation().picture.top, p.top);
      EXPECT_EQ(d.Presentation().scaleX, scaling ? c.scale : 1.0);
      EXPECT_EQ(d.Presentation().scaleY, scaling ? c.scale : 1.0);
      EXPECT_EQ(game.app->integralScale, scaling ? c.integral : 1);

      ExpectPosition(game, p, 0, 0, 0, 0);
      ExpectPosition(game, p, c.width - 1, c.height - 1, 1279, 719);
      ExpectPosition(game, p, c.width / 2, c.height / 2, 640, 360);
      ExpectPosition(game, p, p.left, p.top, 0, 0);
      ExpectPosition(game, p, p.left + 3, p.top + 3, p.pixel3, p.pixel3);
      ExpectPosition(game, p, p.left + p.width - 1, p.top + p.height - 1, 1279, 719);
      ExpectPosition(game, p, p.left - 1, p.top - 1, 0, 0);
      ExpectPosition(game, p, p.left + p.width, p.top + p.height, 1279, 719);
      ExpectPosition(game, p, p.left + p.width, p.top - 1, 1279, 0);

      // Back to the window where it was, showing the game 1:1.
      AltEnter(game);
      EXPECT_EQ(e.playerSettings.FullScreen(), 0);
      EXPECT_FALSE(window.FullScreen());
      EXPECT_EQ(window.WindowRect(), kWindowRect);
      EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 1280, 720}));
      game.RunPasses(1);
      EXPECT_EQ(window.Surface().PixelAt(1279, 719), test::BackColour(d, 1279, 719));
      ExpectPosition(game, {1280, 720, 0, 0, 3}, 1279, 719, 1279, 719);
      EXPECT_EQ(game.Platform().display.Calls().back(), "LeaveFullScreen");
    }
  }
}

TEST(FullScreen, FindDisplayModeTakesTheNarrowestFitThenTheSmallestLargerMode) {
  struct Case {
    std::vector<DisplayMode> modes;
    int index, width, height;
  };
  const Case cases[] = {
      // As wide as the game: the lowest that holds it.
      {{{1280, 1024, 32, 60}, {1280, 720, 32, 60}}, 1, 1280, 720},
      // Equal ones: the last listed.
      {{{1280, 800, 32, 60}, {1280, 800, 32, 75}}, 1, 1280, 800},
      // None as wide: the smallest that holds it, in either order.
      {{{1920, 1080, 32, 60}, {1600, 900, 32, 60}}, 1, 1600, 900},
      {{{1600, 900, 32, 60}, {1920, 1080, 32, 60}}, 0, 1600, 900},
      // Another depth does not count; nothing that holds the game.
      {{{1280, 720, 16, 60}, {1920, 1080, 32, 60}}, 1, 1920, 1080},
      {{{1024, 768, 32, 60}, {1280, 720, 24, 60}}, -1, 10000, 10000},
  };
  for (const Case& c : cases) {
    test::HeadlessGame game;
    ASSERT_TRUE(game.StartUp());
    game.Platform().display.modes = c.modes;
    int height = 0, width = 0;
    EXPECT_EQ(game.app->FindDisplayMode(32, &height, &width), c.index);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

TEST(FullScreen, ARefusedChangeIsReportedAndLeavesTheWindowAsItWas) {
  for (int scaling : {0, 1}) {
    test::HeadlessGame game;
    UseDisplay(game, 1920, 1080);
    game.Platform().display.refuseModeChanges = true;
    game.Platform().display.refuseDesktopFullScreen = true;
    ASSERT_TRUE(game.StartUp());
    MainExecutive& e = game.Engine();
    e.playerSettings.SetScaleBySoftware(scaling);
    AltEnter(game);

    EXPECT_EQ(e.playerSettings.FullScreen(), 0);
    HeadlessWindow& window = game.Platform().window;
    EXPECT_FALSE(window.FullScreen());
    EXPECT_EQ(window.WindowRect(), kWindowRect);
    EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 1280, 720}));
    const auto& shown = game.Platform().messageBox.History();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, resources::kNoDisplayModeText);
    EXPECT_EQ(shown[0].caption, e.caption.Text());
    EXPECT_EQ(shown[0].style, MB_ICONINFORMATION);
    if (scaling == 0) {
      // At 32 bits; no mode of 24 bits to try.
      EXPECT_EQ(game.Platform().display.Calls(),
                std::vector<std::string>{"EnterModeFullScreen 1920x1080x32@60 refused"});
    }
    // The window's presentation and mouse: 1:1.
    CDraw& d = e.draw;
    test::FillPattern(d);
    e.updateRects.Push({10, 10, 20, 20});
    game.app->PresentFrame();
    EXPECT_EQ(window.Surface().PixelAt(15, 15), test::BackColour(d, 15, 15));
    game.app->mouseX = 300;
    game.app->mouseY = 200;
    game.app->ToGameCoords();
    EXPECT_EQ(game.app->mouseX, 300);
    EXPECT_EQ(game.app->mouseY, 200);
  }
}

TEST(FullScreen, TheRefreshRateOfTheSettingsFallsBackToTheModesOwn) {
  // Rates of 1280×720 modes at 16, 24 or 32 bits that the display accepts, each once.
  const std::vector<DisplayMode> modes = {
      {1280, 720, 32, 60}, {1280, 720, 16, 75},   {1280, 720, 24, 60}, {1280, 720, 8, 50},
      {1280, 720, 16, 0},  {1920, 1080, 32, 144}, {1280, 720, 16, 85}};
  struct Case {
    int rateIndex;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, {"EnterModeFullScreen 1280x720x32@60"}},
      // 75 Hz is listed for another depth: this mode refuses it.
      {2, {"EnterModeFullScreen 1280x720x32@75 refused", "EnterModeFullScreen 1280x720x32@60"}},
      {9, {"EnterModeFullScreen 1280x720x32@60"}},  // settings from another display
  };
  for (const Case& c : cases) {
    test::HeadlessGame game;
    game.Platform().display.modes = modes;
    game.Platform().display.refusedModes = {{1280, 720, 16, 85}};
    ASSERT_TRUE(game.StartUp());
    EXPECT_EQ(game.Engine().playerSettings.RefreshRates(), (std::vector<int>{60, 75}));
    game.Engine().playerSettings.SetScaleBySoftware(0);
    game.Engine().playerSettings.SetRefreshRateIndex(c.rateIndex);
    AltEnter(game);
    EXPECT_EQ(game.Engine().playerSettings.FullScreen(), 1);
    EXPECT_EQ(game.Platform().display.Calls(), c.calls) << c.rateIndex;
  }

  // With no rate listed the settings offer 60 Hz.
  test::HeadlessGame game;
  game.Platform().display.modes = {{1280, 720, 32, 0}};
  ASSERT_TRUE(game.StartUp());
  EXPECT_TRUE(game.Engine().playerSettings.RefreshRates().empty());
  game.Engine().playerSettings.SetScaleBySoftware(0);
  game.Engine().playerSettings.SetRefreshRateIndex(1);
  AltEnter(game);
  EXPECT_EQ(game.Platform().display.Calls(),
            (std::vector<std::string>{"EnterModeFullScreen 1280x720x32@60 refused",
                                      "EnterModeFullScreen 1280x720x32@0"}));
}

TEST(FullScreen, TheMenuStripIsPulledDownAtTheTopEdgeAndTheWholeScreenFollows) {
  for (int scaling : {1, 0}) {
    test::HeadlessGame game;
    UseDisplay(game, 1280, 1024);
    ASSERT_TRUE(game.StartUp());
    game.Engine().playerSettings.SetScaleBySoftware(scaling);
    AltEnter(game);
    HeadlessWindow& window = game.Platform().window;
    window.SendMessage({WM_MOUSEMOVE, 0, MakeLParam(500, 0)});
    EXPECT_EQ(game.app->menuShown, 1);
    // The screen's whole width and height, one bar lower: the bar shows above the game.
    EXPECT_EQ(window.WindowRect(), (Rect{0, 0, 1280, 1044}));
    EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 1280, 1024}));
    window.SendMessage({WM_MOUSEMOVE, 0, MakeLParam(500, 200)});
    EXPECT_EQ(game.app->menuShown, 0);
    EXPECT_EQ(window.WindowRect(), (Rect{0, -20, 1280, 1024}));
    // The stored position stays in game coordinates for a later right click.
    EXPECT_EQ(game.app->mouseX, 500);
    EXPECT_EQ(game.app->mouseY, 48);
  }
}

TEST(FullScreen, ChangedSettingsEnterTheOtherKindAndTheWindowStillComesBackWhereItWas) {
  test::HeadlessGame game;
  game.Platform().display.desktop = {1920, 1080, 32, 60};
  game.Platform().display.modes = {{1920, 1080, 32, 60}, {1280, 720, 32, 60}};
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  e.playerSettings.SetScaleBySoftware(1);
  AltEnter(game);
  // What the settings dialog does on OK when the kind changed in full screen.
  e.playerSettings.SetScaleBySoftware(0);
  game.Dialogs().RestartFullScreen();
  EXPECT_EQ(e.playerSettings.FullScreen(), 1);
  EXPECT_EQ(e.playerSettings.RefreshRestart(), 0);
  HeadlessWindow& window = game.Platform().window;
  EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 1280, 720}));
  // Only the rate changed: the same kind again.
  e.playerSettings.SetRefreshRateIndex(1);
  game.Dialogs().RestartFullScreen();
  EXPECT_EQ(e.playerSettings.FullScreen(), 1);
  EXPECT_EQ(game.Platform().display.Calls(),
            (std::vector<std::string>{"EnterDesktopFullScreen", "LeaveFullScreen",
                                      "EnterModeFullScreen 1280x720x32@60", "LeaveFullScreen",
                                      "EnterModeFullScreen 1280x720x32@60"}));
  AltEnter(game);
  EXPECT_EQ(e.playerSettings.FullScreen(), 0);
  EXPECT_EQ(window.WindowRect(), kWindowRect);
}

// The window manager's own switch is followed as Alt+Enter is, either way, whatever kind the
// settings choose; a request for what the game already shows changes nothing.
TEST(FullScreen, TheWindowManagersRequestsSwitchAsAltEnterDoes) {
  for (const int scaling : {1, 0}) {
    test::HeadlessGame game;
    UseDisplay(game, 1920, 1080);
    game.Platform().display.modes.push_back({1280, 720, 32, 60});
    ASSERT_TRUE(game.StartUp());
    MainExecutive& e = game.Engine();
    e.playerSettings.SetScaleBySoftware(scaling);
    HeadlessWindow& window = game.Platform().window;
    auto request = [&](WParam full) { window.SendMessage({kFullScreenRequest, full, 0}); };
    request(0);
    request(1);
    EXPECT_EQ(e.playerSettings.FullScreen(), 1) << scaling;
    EXPECT_TRUE(window.FullScreen()) << scaling;
    request(1);
    request(0);
    EXPECT_EQ(e.playerSettings.FullScreen(), 0) << scaling;
    EXPECT_FALSE(window.FullScreen()) << scaling;
    EXPECT_EQ(window.WindowRect(), kWindowRect) << scaling;
    // Into full screen by Alt+Enter, out of it by the window manager, and the same again.
    AltEnter(game);
    request(0);
    request(1);
    AltEnter(game);
    const std::string entered =
        scaling == 1 ? "EnterDesktopFullScreen" : "EnterModeFullScreen 1280x720x32@60";
    EXPECT_EQ(game.Platform().display.Calls(),
              (std::vector<std::string>{entered, "LeaveFullScreen", entered, "LeaveFullScreen",
                                        entered, "LeaveFullScreen"}))
        << scaling;
    EXPECT_EQ(window.WindowRect(), kWindowRect) << scaling;
  }
}

// A screen whose work area cannot hold the window (1280x740 with its bar) opens the game in
// full screen by scaling, whatever kind the settings choose; Alt+Enter gives the window.
TEST(FullScreen, AScreenTooSmallForTheWindowOpensTheGameScaledToFit) {
  struct Case {
    int width, height, roomWidth, roomHeight;
    bool full;
    int pictureWidth, pictureTop;
  };
  const Case cases[] = {
      {1024, 768, 1024, 740, true, 1024, 96},   // 0.8
      {1366, 768, 1366, 738, true, 1365, 0},    // the panel leaves 738 rows
      {1366, 800, 1366, 770, false, 1280, 0},   // room enough
      {1920, 1080, 1200, 1080, true, 1920, 0},  // a narrow work area
  };
  for (const Case& c : cases) {
    test::HeadlessGame game;
    UseDisplay(game, c.width, c.height);
    game.Platform().display.roomWidth = c.roomWidth;
    game.Platform().display.roomHeight = c.roomHeight;
    ASSERT_TRUE(game.StartUp());
    MainExecutive& e = game.Engine();
    EXPECT_EQ(game.Platform().window.FullScreen(), c.full) << c.width << "x" << c.height;
    EXPECT_EQ(e.playerSettings.FullScreen(), c.full ? 1 : 0);
    if (!c.full)
      continue;
    EXPECT_EQ(game.Platform().display.Calls(),
              (std::vector<std::string>{"EnterDesktopFullScreen"}));
    EXPECT_EQ(e.draw.Presentation().picture.width, c.pictureWidth) << c.width;
    EXPECT_EQ(e.draw.Presentation().picture.top, c.pictureTop) << c.width;
    AltEnter(game);
    EXPECT_FALSE(game.Platform().window.FullScreen());
    EXPECT_EQ(game.Platform().window.WindowRect(), kWindowRect);
  }
}

TEST(FullScreen, TheSavedFlagAndTheScreenAgreeFromTheStart) {
  test::TempDir dir;
  test::WriteMinimalGame(dir.Str());
  {
    test::HeadlessGame game(dir.Str());
    ASSERT_TRUE(game.StartUp());
    game.Engine().playerSettings.SetFullScreen(1);
    game.Engine().SaveGlobalData();
  }
  {
    // The flag on: the game opens in full screen, and closing it gives the display back.
    test::HeadlessGame game(dir.Str());
    UseDisplay(game, 1920, 1080);
    ASSERT_TRUE(game.StartUp());
    EXPECT_EQ(game.Engine().playerSettings.FullScreen(), 1);
    EXPECT_TRUE(game.Platform().window.FullScreen());
    EXPECT_EQ(game.Platform().window.ClientRect(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(game.Engine().draw.Presentation().picture.width, 1920);
    game.Engine().playerSettings.SetConfirmExit(0);
    game.Platform().window.PostMessage({WM_CLOSE, 0, 0});
    game.RunPasses(3);
    EXPECT_TRUE(game.ended);
    EXPECT_EQ(game.Platform().display.Calls(),
              (std::vector<std::string>{"EnterDesktopFullScreen", "LeaveFullScreen"}));
  }
  {
    // Full screen refused: the flag is cleared, and saved cleared.
    test::HeadlessGame game(dir.Str());
    game.Platform().display.refuseDesktopFullScreen = true;
    ASSERT_TRUE(game.StartUp());
    EXPECT_EQ(game.Engine().playerSettings.FullScreen(), 0);
    EXPECT_FALSE(game.Platform().window.FullScreen());
    EXPECT_EQ(game.Platform().messageBox.History().size(), 1u);
    game.Engine().SaveGlobalData();
  }
  test::HeadlessGame game(dir.Str());
  ASSERT_TRUE(game.StartUp());
  EXPECT_EQ(game.Engine().playerSettings.FullScreen(), 0);
  EXPECT_FALSE(game.Platform().window.FullScreen());
}

}  // namespace
}  // namespace quill
