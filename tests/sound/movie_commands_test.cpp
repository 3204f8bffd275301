/*
 * Runs small scripts with a PlayMovie command on the engine and checks when the movie stops, what
 * the window shows and when the script continues. A shared fixture writes a real movie into the
 * game folder and moves the engine on in 10 ms passes, so movie time is a count of passes. The
 * scripts set $1 right after the movie command, so 0 means the movie still holds the script and 1
 * that it was let go.
 */
#include <gtest/gtest.h>

#include "support/engine_texts.h"
#include "support/media_fixtures.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

// Added to the end of a script so that it circles on one label instead of running past its last
// line.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// A red screen, then movie 0 (ten 40 ms frames) in the given end mode; $1 is set once the
// script goes on.
struct MovieGame {
  explicit MovieGame(int endMode, int fps = 25)
      : game({{0,
               "FillScreen 2\nPlayMovie 0 " + std::to_string(endMode) + "\nSetVar $1 1\n" + kHalt}},
             Options()) {
    // The folder is known only once the game is built, and the file must be there before a pass
    // reaches PlayMovie.
    path = game.folder.Str() + "/Movie.mpg";
    test::WriteMovieFile(path, {.width = 64, .height = 48, .fps = fps, .frames = 10, .toneHz = 0});
  }
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.movieFiles = {"movie.mpg"};  // found ignoring case
    return o;
  }
  MainExecutive& Engine() { return game.Engine(); }
  // Runs passes 10 ms apart.
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i)
      game.game.Step(10);
  }
  // In media time, 10,000 units to the millisecond; -1 comes back, with a failed expectation, if
  // the player gives no position.
  MediaTime Position() {
    MediaTime current = -1, stop = -1;
    EXPECT_TRUE(Engine().moviePlayer.GetPositions(&current, &stop));
    return current;
  }
  void Input(const Message& m) { game.game.Platform().window.Input(m); }

  test::ScriptGame game;
  std::string path;
};

TEST(MovieCommand, EndModesAgainstInput) {
  enum class Act { None, Click, Enter, Space, Home, PageSkip };
  struct Case {
    int mode;
    Act act;
    bool stoppedByInput;
  };
  // Modes 1 and 2 yield to input. Mode 0 ignores it, and so do the out-of-range 7 and -1.
  const Case cases[] = {
      {0, Act::Click, false},  {0, Act::Enter, false},   {0, Act::PageSkip, false},
      {1, Act::Click, true},   {1, Act::Enter, true},    {1, Act::Space, true},
      {1, Act::Home, true},    {1, Act::PageSkip, true}, {2, Act::Click, true},
      {2, Act::Home, true},    {2, Act::PageSkip, true}, {7, Act::Click, false},
      {-1, Act::Enter, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " act " << static_cast<int>(c.act));
    MovieGame g(c.mode);
    MainExecutive& e = g.Engine();
    g.Pass(3);
    ASSERT_TRUE(e.moviePlayer.Playing());
    // Only about 100 ms of the 400 have played, so a stop seen after the input below cannot be the
    // movie's own end.
    g.Pass(10);
    EXPECT_EQ(e.GetVariable(1), 0);  // the movie holds the script
    switch (c.act) {
      case Act::None:
        break;
      case Act::Click:
        g.Input({WM_LBUTTONUP, 0, MakeLParam(100, 100)});
        break;
      case Act::Enter:
        g.Input({WM_KEYDOWN, VK_RETURN, 0});
        break;
      case Act::Space:
        g.Input({WM_KEYDOWN, VK_SPACE, 0});
        break;
      case Act::Home:
        g.Input({WM_KEYUP, VK_HOME, 0});
        break;
      case Act::PageSkip:
        // Calls the page flow directly, with no window message.
        e.pageFlow.SkipPage(e.Mode());
        break;
    }
    g.Pass(2);
    EXPECT_EQ(e.moviePlayer.Playing(), !c.stoppedByInput);
    EXPECT_EQ(e.GetVariable(1), c.stoppedByInput ? 1 : 0);
    if (c.stoppedByInput)
      continue;
    // Not stopped by input: it ends at its end (400 ms in) and the script goes on.
    g.Pass(30);
    // 45 passes have run by now, 450 ms against a 400 ms movie.
    EXPECT_FALSE(e.moviePlayer.Playing());
    EXPECT_EQ(e.GetVariable(1), 1);
  }
}

TEST(MovieCommand, EndModeTwoLoopsUntilInput) {
  MovieGame g(2);
  MainExecutive& e = g.Engine();
  g.Pass(3);
  ASSERT_TRUE(e.moviePlayer.Playing());
  bool rewound = false;
  MediaTime last = 0;
  for (int i = 0; i < 150; ++i) {  // three lengths of the movie
    g.Pass();
    ASSERT_TRUE(e.moviePlayer.Playing());
    const MediaTime now = g.Position();
    // A position lower than the one before can only come from a restart, and one such drop is
    // enough.
    rewound = rewound || now < last;
    last = now;
  }
  EXPECT_TRUE(rewound);
  EXPECT_EQ(e.GetVariable(1), 0);
  g.Input({WM_LBUTTONUP, 0, MakeLParam(5, 5)});
  g.Pass(2);
  EXPECT_FALSE(e.moviePlayer.Playing());
  EXPECT_EQ(e.GetVariable(1), 1);
}

TEST(MovieCommand, TheGameAreaShowsTheFrameDueAndThePictureUnderComesBack) {
  MovieGame g(0);
  MainExecutive& e = g.Engine();
  WindowSurface& surface = g.game.game.Platform().window.Surface();
  const Rect area{0, 0, e.draw.Width(), e.draw.Height()};
  g.Pass(3);
  ASSERT_TRUE(e.moviePlayer.Playing());
  for (int i = 0; i < 3; ++i) {
    // 70 ms is longer than a 40 ms frame, so each round compares a later frame.
    g.Pass(7);
    // Read with no pass in between, so the position belongs to the picture now on the surface.
    const MediaTime t = g.Position();
    SCOPED_TRACE(t);
    EXPECT_EQ(test::SurfacePixels(surface, area),
              test::DecodedFrameAt(g.path, t, area.Width(), area.Height()));
  }
  g.Pass(30);
  ASSERT_FALSE(e.moviePlayer.Playing());
  for (const auto& [x, y] : {std::pair{0, 0}, {640, 360}, {1279, 719}})
    EXPECT_EQ(surface.PixelAt(x, y), 0xFF0000u) << x << "," << y;
}

TEST(MovieCommand, MissingMovieOrNumberPlaysNothingAndTheScriptGoesOn) {
  // 0 is listed but has no file, 1 is past the one-entry list and -1 is before it.
  for (int n : {0, 1, -1}) {
    test::ScriptGameOptions o;
    o.movieFiles = {"nothing-here.mpg"};
    test::ScriptGame game({{0, "PlayMovie " + std::to_string(n) + " 0\nPlayMovie " +
                                   std::to_string(n) + " 0\nSetVar $1 1\n" + kHalt}},
                          o);
    game.Run(4);
    EXPECT_FALSE(game.Engine().moviePlayer.Playing()) << n;
    EXPECT_EQ(game.Engine().GetVariable(1), 1) << n;
    // A missing file is named once, however often it is asked for; a number names none.
    if (n == 0) {
      // Stops the test here if the count is wrong, since the next lines index the first box.
      ASSERT_EQ(game.Boxes().size(), 1u);
      EXPECT_EQ(game.Boxes()[0].text,
                test::CannotOpenText(game.folder.Str() + "/nothing-here.mpg"));
      EXPECT_EQ(game.Boxes()[0].style, MB_ICONWARNING);
    } else {
      EXPECT_TRUE(game.Boxes().empty()) << n;
    }
  }
}

TEST(MovieCommand, NotPlayedWhileSkippingToUnreadText) {
  MovieGame g(0);
  g.Engine().fastForward.StartToUnread();
  // 40 ms in all, so $1 could not be set yet if the movie had played.
  g.Pass(4);
  EXPECT_FALSE(g.Engine().moviePlayer.Playing());
  EXPECT_EQ(g.Engine().GetVariable(1), 1);
}

}  // namespace
}  // namespace quill
