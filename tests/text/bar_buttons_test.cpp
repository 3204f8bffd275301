#include "text/bar_buttons.h"

#include <gtest/gtest.h>

#include <memory>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// A message window made of a button bar: button 0 (hover sound 12, a pressed picture) at
// (100, 100) and button 1, inert while a choice list is open, at (200, 100); each 20 pixels
// square, hovered with picture 2. The window is shown and its page waits for a click.
class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kit;
    kit.system.keys.push_back({"T:", CTextWin::kButtonBarWindow});
    for (std::uint32_t i = 0; i < 3; ++i)
      kit.archives.Add('b', i, test::OpaquePicture(20, 20, 0x40 * i, 0, 0));
    for (std::uint32_t i = 0; i < 2; ++i) {
      const std::string x = std::to_string(100 + 100 * i);
      kit.archives.Add('f', i,
                       test::DefinitionRecord(kit::WriteAnimationSet,
                                              "pictures 0 1 2\nplacement " + x + " 100 3 0\n"));
    }
    kit.system.sectionA = test::DefinitionRecord(
        kit::WriteClickableMap,
        "button 0 100 100 120 120\nhover 2 0\nnormal 1 0\nselected 2 0\nhover-sound 12\n"
        "button 1 200 100 220 120\nhover 2 0\nnormal 1 0\nchoice-inert 1\n");
    kit.scripts[0] = "@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    MainExecutive& e = game->Engine();
    CTextWin& w = e.textWin;
    w.InitWindow(e.lzw, e.draw.Animations().sets);
    w.MarkShown();
    w.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
    w.HoldForPick();
    queue.Clear();
  }
  BarButtons Buttons() {
    MainExecutive& e = game->Engine();
    return BarButtons(e.textWin, e.draw, e.lzw, queue);
  }
  GGClickableMap& Map() { return game->Engine().textWin.CurrentBar(); }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  UpdateRectQueue queue;
};

TEST_F(Bar, TheButtonsAreFoundByIndexAndByPlace) {
  BarButtons bar = Buttons();
  EXPECT_EQ(bar.Button(-1), nullptr);
  EXPECT_EQ(bar.Button(2), nullptr);
  ASSERT_NE(bar.Button(1), nullptr);
  EXPECT_EQ(bar.Button(1), Map().Buttons()[1].get());
  EXPECT_EQ(bar.ButtonAt(110, 119), 0);
  EXPECT_EQ(bar.ButtonAt(210, 110), 1);
  EXPECT_EQ(bar.ButtonAt(150, 110), -1);
  EXPECT_TRUE(bar.Held(*bar.Button(1), true));
  EXPECT_FALSE(bar.Held(*bar.Button(1), false));
  EXPECT_FALSE(bar.Held(*bar.Button(0), true));
}

TEST_F(Bar, AHoverGivesTheSoundOfANewlyHoveredButtonWhileThePageWaits) {
  BarButtons bar = Buttons();
  EXPECT_EQ(bar.Hover(110, 110, false), 12);
  EXPECT_EQ(Map().HoveredButton(), 0);
  EXPECT_FALSE(queue.Empty());
  EXPECT_EQ(bar.Hover(115, 115, false), -1);  // the same button: nothing new
  // An inert button holds still while a list is open: the hover stays where it was.
  EXPECT_EQ(bar.Hover(210, 110, true), -1);
  EXPECT_EQ(Map().HoveredButton(), 0);
  EXPECT_EQ(bar.Hover(210, 110, false), -1);  // hovered, with no sound of its own
  EXPECT_EQ(Map().HoveredButton(), 1);
  // Neither while a menu of the bar runs nor once the page goes on does the bar answer.
  game->Engine().textWin.SetMenuActive(true);
  EXPECT_EQ(bar.Hover(110, 110, false), -1);
  EXPECT_EQ(Map().HoveredButton(), 1);
  game->Engine().textWin.SetMenuActive(false);
  game->Engine().textWin.EndClickWait();
  EXPECT_EQ(bar.Hover(110, 110, false), -1);
  EXPECT_EQ(Map().HoveredButton(), 1);
}

TEST_F(Bar, APressedButtonFreezesTheBarUntilItsRelease) {
  BarButtons bar = Buttons();
  bar.Hover(110, 110, false);
  bar.Press(0);
  EXPECT_TRUE(Map().Frozen());
  EXPECT_EQ(Map().Buttons()[0]->state, 2);
  EXPECT_TRUE(game->Engine().textWin.IsButtonBar());
  queue.Clear();
  bar.Release(0);
  EXPECT_FALSE(Map().Frozen());
  EXPECT_EQ(Map().Buttons()[0]->state, 1);
  EXPECT_EQ(Map().HoveredButton(), -1);
  EXPECT_FALSE(queue.Empty());
}

}  // namespace
}  // namespace quill
