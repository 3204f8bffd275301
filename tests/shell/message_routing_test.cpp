/*
 * Checks what window messages do to a headless game: skip mode, closing, the two message boxes and
 * auto mode, and also how mouse positions and choice keys are converted. Messages go in through
 * SendMessage and are handled before it returns, so the checks follow at once and no game loop
 * pass is run. The conversions are checked on their own, by calling the functions directly with
 * tables of cases.
 */
#include <gtest/gtest.h>

#include "quill/build_settings.h"
#include "resources/engine_strings.h"
#include "support/headless_game.h"

namespace quill {
namespace {

using namespace platform;

// GoogleTest builds a new fixture, and so a new game, for each test. Loops inside a test share
// that one game, so each round must leave no key held for the next. A failed start in SetUp keeps
// the test body from running.
class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.StartUp()); }
  void Send(std::uint32_t message, WParam w, LParam l = 0) {
    game.Platform().window.SendMessage({message, w, l});
  }
  test::HeadlessGame game;
};

TEST_F(RoutingTest, ShiftThenCtrlReleasedInEitherOrderLeavesTheSkipSettingAsItWas) {
  for (int setting : {0, 1}) {
    for (bool shiftFirst : {true, false}) {
      MainExecutive& e = game.Engine();
      e.fastForward.SetSkipUnread(setting);
      // Shift skips only read text, so the line is marked read to let both keys take effect.
      e.readMarks.MarkCurrentRead();
      Send(WM_KEYDOWN, VK_SHIFT);
      // The repeat comes with no release between, so the setting to go back to must survive a
      // second key-down.
      Send(WM_KEYDOWN, VK_SHIFT);  // auto-repeat
      Send(WM_KEYDOWN, VK_CONTROL);
      EXPECT_EQ(e.fastForward.SkipMode(), 1);
      EXPECT_EQ(e.fastForward.CtrlHeld(), 1);
      Send(WM_KEYUP, shiftFirst ? VK_SHIFT : VK_CONTROL);
      Send(WM_KEYUP, shiftFirst ? VK_CONTROL : VK_SHIFT);
      EXPECT_EQ(e.fastForward.SkipUnread(), setting);
      EXPECT_EQ(e.fastForward.SkipMode(), 0);
      EXPECT_EQ(e.fastForward.CtrlHeld(), 0);
    }
  }
}

TEST_F(RoutingTest, ASkipSettingChangedWhileAKeyIsHeldIsKept) {
  for (std::uint32_t key : {VK_SHIFT, VK_CONTROL}) {
    MainExecutive& e = game.Engine();
    e.fastForward.SetSkipUnread(0);
    Send(WM_KEYDOWN, key);
    // The release must not write back the 0 that was in force when the key went down.
    e.fastForward.SetSkipUnread(
        1);  // the player's change in the settings, opened with the key held
    Send(WM_KEYUP, key);
    EXPECT_EQ(e.fastForward.SkipUnread(), 1);
  }
}

TEST_F(RoutingTest, ShiftSkipsOnlyReadTextAndCtrlSkipsEverything) {
  MainExecutive& e = game.Engine();
  // With the line forgotten it counts as unread, which Shift must not skip.
  e.readMarks.ForgetCurrentLine();
  Send(WM_KEYDOWN, VK_SHIFT);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
  Send(WM_KEYUP, VK_SHIFT);
  Send(WM_KEYDOWN, VK_CONTROL);
  EXPECT_EQ(e.fastForward.SkipMode(), 1);
  Send(WM_KEYUP, VK_CONTROL);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
}

TEST_F(RoutingTest, EscAndTheExitItemPostAClose) {
  for (const Message& m : {Message{WM_KEYDOWN, VK_ESCAPE, 0}, Message{WM_COMMAND, 32771, 0}}) {
    game.Platform().window.SendMessage(m);
    Message out;
    // The close is still waiting in the queue, as no pass has run to act on it.
    ASSERT_TRUE(game.Platform().window.Queue().Peek(out));
    EXPECT_EQ(out.message, WM_CLOSE);
  }
}

TEST_F(RoutingTest, TheAboutItemShowsTheGamesTitleAndTheEnginesVersion) {
  game.Platform().window.SendMessage({WM_COMMAND, 32802, 0});
  // Held by reference, so the key help's box further down appears here as the second entry.
  const auto& shown = game.Platform().messageBox.History();
  ASSERT_EQ(shown.size(), 1u);
  const std::string& caption = game.Engine().caption.Text();
  EXPECT_EQ(shown[0].caption, caption);
  // The extra character is the line break: the title must fill the whole first line.
  EXPECT_EQ(shown[0].text.substr(0, caption.size() + 1), caption + "\n");
  // The one version of the build, as --version prints it.
  EXPECT_NE(shown[0].text.find(std::string("version ") + build::kVersion + " "), std::string::npos);
  EXPECT_EQ(shown[0].style, MB_OK);  // no icon
  EXPECT_EQ(game.app->aboutDialog.saveFolderText, game.Engine().startup.SaveFolder());

  // The key help has a caption and nothing else.
  game.Platform().window.SendMessage({WM_COMMAND, 32815, 0});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, resources::kKeyHelpCaption);
  EXPECT_TRUE(shown[1].text.empty());
}

TEST_F(RoutingTest, MousePositionsBecomeGameCoordinates) {
  struct Case {
    int fullScreen, scale;
    int displayWidth, displayHeight;  // the desktop for scaling, the one mode otherwise
    int mx, my, x, y;
  };
  // At 1920×1200 the 1280×720 picture is scaled by 1.5 to 1920×1080, leaving bars of 60. Mouse
  // (300, 360) becomes 300 / 1.5 = 200 and (360 - 60) / 1.5 = 200. Row 1140 would give 720, one
  // past the end, so it is held at 719.
  const Case cases[] = {
      {0, 1, 0, 0, 300, 200, 300, 200},           // windowed: unchanged
      {0, 1, 0, 0, -5, 900, 0, 719},              // windowed, dragged outside: the nearest edge
      {1, 1, 1920, 1200, 300, 360, 200, 200},     // scaled, letterboxed at 60
      {1, 1, 1920, 1200, 300, 10, 200, 0},        // in the top bar
      {1, 1, 1920, 1200, 300, 1140, 200, 719},    // bottom edge excluded
      {1, 1, 3840, 2160, 3839, 2159, 1279, 719},  // whole factor
      {1, 0, 1280, 1024, 1281, 200, 1279, 48},    // display mode 1280×1024: picture at 152
      {1, 0, 1280, 1024, 100, 100, 100, 0},       // above the picture
      {1, 0, 1280, 720, 100, 722, 100, 719},      // below the picture
  };
  for (const Case& c : cases) {
    // A new game for each case starts windowed, so the switch below always leads to full screen.
    test::HeadlessGame g;
    ASSERT_TRUE(g.StartUp());
    MainExecutive& e = g.Engine();
    g.Platform().display.desktop = {c.displayWidth, c.displayHeight, 32, 60};
    g.Platform().display.modes = {{c.displayWidth, c.displayHeight, 32, 60}};
    e.playerSettings.SetScaleBySoftware(c.scale);
    if (c.fullScreen == 1)
      g.app->SwitchFullScreen();
    // Had the switch failed, the case would be measuring the windowed mapping.
    ASSERT_EQ(e.playerSettings.FullScreen(), c.fullScreen);
    g.app->mouseX = c.mx;
    g.app->mouseY = c.my;
    // Converts mouseX and mouseY in place.
    g.app->ToGameCoords();
    EXPECT_EQ(g.app->mouseX, c.x) << c.mx << "," << c.my;
    EXPECT_EQ(g.app->mouseY, c.y) << c.mx << "," << c.my;
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

using namespace platform;

TEST(ChoiceKeys, DigitsPickTheirItemAndAltPicksTheSecondTen) {
  struct Case {
    std::uint32_t message;
    WParam key;
    int index;
  };
  // Digit 0 stands for the tenth item, index 9. With Alt the pick comes on the key's release and
  // adds ten, so 1 gives 10 and 0 gives 19. A plain release or a key that is no digit gives -1.
  const Case cases[] = {
      {WM_KEYDOWN, '1', 0},          {WM_KEYDOWN, '9', 8},
      {WM_KEYDOWN, '0', 9},          {WM_KEYDOWN, VK_NUMPAD0 + 1, 0},
      {WM_KEYDOWN, VK_NUMPAD0, 9},   {WM_SYSKEYUP, '1', 10},
      {WM_SYSKEYUP, '9', 18},        {WM_SYSKEYUP, '0', 19},
      {WM_SYSKEYUP, VK_NUMPAD0, 19}, {WM_KEYUP, '1', -1},
      {WM_KEYDOWN, 'A', -1},         {WM_SYSKEYUP, VK_RETURN, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoiceIndexForKey({c.message, c.key, 0}), c.index) << c.message << " " << c.key;
  }
}

TEST(AutoMode, EndTogglesItAndTheTitleSaysSo) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  e.caption.Set("Quill");
  // Skip mode is running first, so that the check for 0 below proves End stopped it.
  e.fastForward.StartSkipMode();
  game.Platform().window.SendMessage({WM_KEYUP, VK_END, 0});
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 1);
  EXPECT_EQ(e.textWin.AutoAdvance().KeptFlag(), 1);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);  // auto mode ends skip mode
  // The hex escapes end before i and j, which are not hex digits, so each is the byte 0x81
  // followed by a letter.
  EXPECT_EQ(game.Platform().window.Title(), "Quill\x81iAuto Mode\x81j");
  game.Platform().window.SendMessage({WM_KEYUP, VK_END, 0});
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 0);
  EXPECT_EQ(game.Platform().window.Title(), "Quill");
}

}  // namespace
}  // namespace quill
