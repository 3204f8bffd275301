#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/data_tables.h"
#include "support/golden.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using namespace platform;
using Bgr = std::array<std::uint8_t, 3>;

// Entry k's row picture is 120 × 24 in red 100 + 5k, its highlighted row the same in green, its
// preview 200 × 150 in blue; the background is dark grey over the whole screen and the return
// button yellow. Variables 1 to 29 unlock the entries; script 0 unlocks entries 2 and 5, opens
// the screen and marks variable 40 once the screen has closed.
Bgr RowColour(int k) {
  return {0, 0, static_cast<std::uint8_t>(100 + 5 * k)};
}
Bgr HighlightColour(int k) {
  return {0, static_cast<std::uint8_t>(100 + 5 * k), 0};
}
Bgr PreviewColour(int k) {
  return {static_cast<std::uint8_t>(100 + 5 * k), 0, 0};
}
constexpr Bgr kBackground{40, 40, 40};
constexpr Bgr kReturnButton{0, 220, 220};

class PictureListGame {
 public:
  PictureListGame() {
    test::KitGame kit;
    kit.system.keys.push_back({"NV:", 50});
    // Pictures are numbered by their order in the list.
    const struct {
      Bgr (*colour)(int);
      int width, height;
    } kinds[] = {{RowColour, 120, 24}, {HighlightColour, 120, 24}, {PreviewColour, 200, 150}};
    int number = 0;
    for (const auto& kind : kinds) {
      for (int k = 0; k < 29; ++k, ++number) {
        const Bgr c = kind.colour(k);
        kit.archives.Add('b', number,
                         test::OpaquePicture(kind.width, kind.height, c[2], c[1], c[0]));
      }
    }
    kit.archives.Add('b', 87, test::OpaquePicture(1280, 720, 40, 40, 40));
    kit.archives.Add('b', 88, test::OpaquePicture(121, 29, 220, 220, 0));
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (int i = 0; i < 89; ++i)
      pairs.push_back({0, i});
    pairs.push_back({1, 500});  // kinds 1 and 3 are kept apart
    for (int k = 0; k < 29; ++k)
      pairs.push_back({2, 1 + k});
    pairs.push_back({3, 600});
    kit.archives.Add('v', 0, kit::EncodePairList(pairs));
    kit.scripts[0] =
        "SetVar $3 1\nSetVar $6 1\nOpenPictureList\nSetVar $40 1\n@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
    // The screen reads the last message of each drain; the 100 ms timer's messages would take
    // that place now and then.
    game->Platform().window.KillTimer(1);
    for (int i = 0; i < 20 && Engine().Mode() != ModePictureList; ++i)
      game->Step(16);
  }
  MainExecutive& Engine() { return game->Engine(); }
  PictureListScreen& Screen() { return Engine().pictureList; }
  // Messages taken in one drain, then passes of 16 ms.
  void Input(std::initializer_list<Message> messages, int passes = 2) {
    for (const Message& m : messages)
      game->Platform().window.Input(m);
    for (int i = 0; i < passes; ++i)
      game->Step(16);
  }
  static Message Move(int x, int y) { return {WM_MOUSEMOVE, 0, MakeLParam(x, y)}; }
  static Message Up(int x, int y) { return {WM_LBUTTONUP, 0, MakeLParam(x, y)}; }
  Bgr Pixel(int x, int y) {
    const CDraw& d = Engine().draw;
    const std::uint8_t* p = d.Bits() + (static_cast<std::size_t>(719 - y) * 1280 + x) * 3;
    return {p[0], p[1], p[2]};
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(PictureList, OpeningIdlesTheEngineAndSortsTheCatalogue) {
  PictureListGame g;
  MainExecutive& e = g.Engine();
  ASSERT_EQ(e.Mode(), ModePictureList);
  EXPECT_EQ(e.startup.Running(), 0);
  const PictureListScreen& s = g.Screen();
  const PictureListScreen::SortedCatalogue& sorted = s.Sorted();
  EXPECT_EQ(sorted.pictureIds.size(), 89u);
  EXPECT_EQ(sorted.entryVariables.size(), 29u);
  EXPECT_EQ(sorted.entryValues[2], 1);
  EXPECT_EQ(sorted.entryValues[3], 0);
  EXPECT_EQ(sorted.kind1Values, std::vector<std::int32_t>{500});
  EXPECT_EQ(sorted.kind3Values, std::vector<std::int32_t>{600});
  EXPECT_TRUE(s.WriteBackDue());
}

TEST(PictureList, UnlockedEntriesAreRowsThatTheMouseHighlightsAndAClickSelects) {
  PictureListGame g;
  g.Input({g.Move(1000, 400)});
  // Entries 2 and 5 only: rows at y = 45 and y = 78, nothing below.
  EXPECT_EQ(g.Pixel(38, 45), RowColour(2));
  EXPECT_EQ(g.Pixel(157, 68), RowColour(2));
  EXPECT_EQ(g.Pixel(38, 78), RowColour(5));
  EXPECT_EQ(g.Pixel(158, 78), kBackground);
  EXPECT_EQ(g.Pixel(38, 111), kBackground);
  EXPECT_EQ(g.Pixel(260, 10), kBackground);  // no preview before a pick

  g.Input({g.Move(60, 90)});
  EXPECT_EQ(g.Pixel(38, 78), HighlightColour(5));
  EXPECT_EQ(g.Pixel(38, 45), RowColour(2));

  // The click is taken by the common handler; the step after the drain sees it.
  g.Input({g.Up(60, 50), g.Move(60, 50)});
  EXPECT_EQ(g.Screen().SelectedEntry(), 2);
  EXPECT_EQ(g.Pixel(260, 10), PreviewColour(2));
  EXPECT_EQ(g.Pixel(38, 45), HighlightColour(2));

  // A click outside every row keeps the selection.
  g.Input({g.Up(600, 650), g.Move(600, 650)});
  EXPECT_EQ(g.Screen().SelectedEntry(), 2);
  EXPECT_EQ(g.Pixel(260, 10), PreviewColour(2));

  // The return button shows only under the mouse.
  EXPECT_EQ(g.Pixel(700, 580), kBackground);
  g.Input({g.Move(795, 599)});
  EXPECT_EQ(g.Pixel(700, 580), kReturnButton);
  EXPECT_TRUE(test::MatchesGolden("picture_list_screen", g.Engine().draw, {0, 0, 1280, 720}));
  g.Input({g.Move(796, 599)});
  EXPECT_EQ(g.Pixel(700, 580), kBackground);
}

TEST(PictureList, AClickLastInTheDrainIsSeenByTheNextStep) {
  PictureListGame g;
  g.Input({g.Move(60, 50)});
  g.game->Platform().window.Input(g.Up(60, 50));
  g.game->Step(16);  // the drain leaves the click last
  EXPECT_EQ(g.Screen().PendingClick(), PictureListScreen::kClickLeft);
  g.game->Step(16);  // the click is passed on, without a step
  EXPECT_EQ(g.Screen().PendingClick(), PictureListScreen::kClickLeft);
  EXPECT_EQ(g.Screen().SelectedEntry(), -1);
  g.game->Step(16);  // no message follows, and the next pass steps
  EXPECT_EQ(g.Screen().SelectedEntry(), 2);
}

TEST(PictureList, ClosingRestoresTheEngineAndWritesTheOpeningValuesBack) {
  struct Case {
    const char* what;
    std::vector<Message> close;
  };
  const Case cases[] = {
      {"a left click on the return button",
       {PictureListGame::Up(675, 571), PictureListGame::Move(675, 571)}},
      {"a right click anywhere", {Message{WM_RBUTTONUP, 0, MakeLParam(300, 300)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureListGame g;
    MainExecutive& e = g.Engine();
    // Changes while the screen is open: an unlocked entry's variable and a hidden one's.
    e.SetVariable(3, 0);
    e.SetVariable(4, 1);
    g.Input({g.Move(1000, 400)});
    EXPECT_EQ(g.Pixel(38, 78), RowColour(5));  // entry 3 stays hidden
    for (const Message& m : c.close)
      g.game->Platform().window.Input(m);
    g.game->Step(16);  // taken by the drain
    g.game->Step(16);  // seen by the screen
    EXPECT_EQ(e.Mode(), ModeNormal);
    EXPECT_EQ(e.startup.Running(), 1);
    EXPECT_TRUE(g.Screen().Sorted().pictureIds.empty());
    EXPECT_EQ(e.lzw.GetCachedPicture(87), nullptr);
    for (int i = 0; i < 5; ++i)
      g.game->Step(16);
    EXPECT_FALSE(g.Screen().WriteBackDue());
    EXPECT_EQ(e.GetVariable(3), 1);
    EXPECT_EQ(e.GetVariable(4), 0);
    EXPECT_EQ(e.GetVariable(6), 1);
    EXPECT_EQ(e.GetVariable(40), 1);  // the script went on
  }
}

// The write-back is due once, after the screen closed: a later tick writes nothing, and a
// variable changed after it keeps its new value.
TEST(PictureList, TheWriteBackIsDueOnce) {
  std::vector<std::pair<std::int32_t, std::int32_t>> written;
  const auto record = [&](std::int32_t variable, std::int32_t value) {
    written.push_back({variable, value});
  };
  PictureListScreen unopened;
  EXPECT_FALSE(unopened.WriteBackDue());
  unopened.WriteBackValues(record);
  EXPECT_TRUE(written.empty());  // none is due before the screen opened

  PictureListGame g;
  MainExecutive& e = g.Engine();
  e.SetVariable(3, 0);
  g.Input({Message{WM_RBUTTONUP, 0, MakeLParam(300, 300)}}, 7);
  ASSERT_EQ(e.Mode(), ModeNormal);
  EXPECT_EQ(e.GetVariable(3), 1);
  EXPECT_FALSE(g.Screen().WriteBackDue());
  g.Screen().WriteBackValues(record);
  EXPECT_TRUE(written.empty());
  e.SetVariable(3, 0);
  g.Input({}, 5);
  EXPECT_EQ(e.GetVariable(3), 0);
}

}  // namespace
}  // namespace quill
