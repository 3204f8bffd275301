#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using namespace platform;

class PresentationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.StartUp());
    game.RunPasses(1);
    test::FillPattern(game.Engine().draw);
    surface().TakeDirty();
    copiesBefore = surface().CopyCount();
  }
  WindowSurface& surface() { return game.Platform().window.Surface(); }
  // Full screen by scaling on a desktop of w×h, with what entering it queued presented.
  void EnterScaledFullScreen(int w, int h) {
    game.Platform().display.desktop = {w, h, 32, 60};
    engine().playerSettings.SetScaleBySoftware(1);
    game.Platform().window.SendMessage({WM_SYSKEYUP, VK_RETURN, 0});
    ASSERT_EQ(engine().playerSettings.FullScreen(), 1);
    game.app->PresentFrame();
    surface().TakeDirty();
  }
  MainExecutive& engine() { return game.Engine(); }

  test::HeadlessGame game;
  int copiesBefore = 0;
};

TEST_F(PresentationTest, APassWithNothingQueuedPresentsNothing) {
  for (int fullScreen : {0, 1}) {
    engine().playerSettings.SetFullScreen(fullScreen);
    game.app->PresentFrame();
    EXPECT_EQ(surface().CopyCount(), copiesBefore) << fullScreen;
    EXPECT_TRUE(surface().TakeDirty().IsEmpty());
  }
}

TEST_F(PresentationTest, DirtyRectanglesArePresentedWithTheShakeOffset) {
  // The shake's first step moves the source 10 rows up.
  engine().draw.StartShake();
  ASSERT_EQ(engine().draw.StepScreenEffect(1000), 1);
  engine().updateRects.Push({100, 100, 110, 120});
  engine().updateRects.Push({500, 400, 501, 401});
  game.app->PresentFrame();
  EXPECT_TRUE(engine().updateRects.Empty());
  EXPECT_EQ(surface().CopyCount(), copiesBefore + 2);
  EXPECT_EQ(surface().PixelAt(100, 100), test::BackColour(engine().draw, 100, 90));
  EXPECT_EQ(surface().PixelAt(109, 119), test::BackColour(engine().draw, 109, 109));
  EXPECT_EQ(surface().PixelAt(500, 400), test::BackColour(engine().draw, 500, 390));
  EXPECT_EQ(surface().PixelAt(110, 100), 0u);  // outside the rectangle: still black
}

TEST_F(PresentationTest, ShakenRectanglesAtTheEdgeReadNothingOutsideTheBuffer) {
  // The shake's second step moves the source 10 rows down.
  engine().draw.StartShake();
  engine().draw.StepScreenEffect(1000);
  ASSERT_EQ(engine().draw.StepScreenEffect(1051), 1);
  ASSERT_EQ(engine().draw.Shake().y, 10);
  engine().updateRects.Push({0, 700, 1280, 720});
  game.app->PresentFrame();
  EXPECT_EQ(surface().PixelAt(0, 700), test::BackColour(engine().draw, 0, 710));
  EXPECT_EQ(surface().PixelAt(0, 715), 0u);  // source row 725 does not exist
}

TEST_F(PresentationTest, ScaledFullScreenStretchesTheUnionOnce) {
  // A 2560×1440 desktop: a whole factor of 2.
  EnterScaledFullScreen(2560, 1440);
  ASSERT_EQ(game.app->integralScale, 1);
  CDraw& d = engine().draw;
  const int stretches = surface().StretchCount();
  engine().updateRects.Push({10, 20, 30, 40});
  engine().updateRects.Push({1200, 650, 1210, 660});
  game.app->PresentFrame();
  EXPECT_EQ(surface().StretchCount(), stretches + 1);
  EXPECT_EQ(surface().TakeDirty(), (Rect{20, 40, 2420, 1320}));
  EXPECT_EQ(surface().PixelAt(20, 40), test::BackColour(d, 10, 20));
  EXPECT_EQ(surface().PixelAt(21, 41), test::BackColour(d, 10, 20));
  EXPECT_EQ(surface().PixelAt(2419, 1319), test::BackColour(d, 1209, 659));
  // Between the two rectangles the union is copied too.
  EXPECT_EQ(surface().PixelAt(1000, 600), test::BackColour(d, 500, 300));
}

TEST_F(PresentationTest, FractionalScaleStretchesTheWholeBuffer) {
  EnterScaledFullScreen(1920, 1200);
  ASSERT_EQ(game.app->integralScale, 0);
  CDraw& d = engine().draw;
  engine().updateRects.Push({10, 10, 20, 20});
  game.app->PresentFrame();
  EXPECT_EQ(surface().TakeDirty(), (Rect{0, 60, 1920, 1140}));
  EXPECT_EQ(surface().PixelAt(3, 63), test::BackColour(d, 2, 2));
}

// The dialogs keep their size against the game: the picture's scale in full screen by scaling
// (the smaller factor where the screen's shape differs), 1 in a window and after a display-mode
// change, where the picture is not stretched.
TEST_F(PresentationTest, TheDialogsScaleWithThePicture) {
  auto& window = game.Platform().window;
  EXPECT_EQ(window.DialogScale(), 1.0);
  EnterScaledFullScreen(1920, 1200);
  EXPECT_EQ(window.DialogScale(), 1.5);
  window.SendMessage({WM_SYSKEYUP, VK_RETURN, 0});
  ASSERT_EQ(engine().playerSettings.FullScreen(), 0);
  EXPECT_EQ(window.DialogScale(), 1.0);
  EnterScaledFullScreen(2560, 1440);
  EXPECT_EQ(window.DialogScale(), 2.0);
  window.SendMessage({WM_SYSKEYUP, VK_RETURN, 0});
  game.Platform().display.modes = {{1280, 720, 32, 60}};
  engine().playerSettings.SetScaleBySoftware(0);
  window.SendMessage({WM_SYSKEYUP, VK_RETURN, 0});
  ASSERT_EQ(engine().playerSettings.FullScreen(), 1);
  EXPECT_EQ(window.DialogScale(), 1.0);
}

TEST_F(PresentationTest, PaintCopiesThePaintRectangle) {
  game.Platform().window.Queue().Invalidate({0, 0, 64, 32});
  game.RunPasses(1);
  EXPECT_EQ(surface().PixelAt(63, 31), test::BackColour(engine().draw, 63, 31));
  EXPECT_EQ(surface().PixelAt(64, 31), 0u);
}

}  // namespace
}  // namespace quill
