#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/clickable_maps.h"
#include "graphics/screen_transitions.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// The maps of an archive on their own: map 0 has one button (set 0 at (100, 100)); map 1 has
// two, button 0 (set 0, script 4 with a snapshot) at (100, 100) and button 1 (set 1, hover sound
// 12) at (200, 100), each 20 pixels square, with cancel value 9 and wheel values 3 (up) and 4
// (down). The script halts,
// so only the test opens and closes maps.
class Maps : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kit;
    kit.archives.Add('b', 0, test::OpaquePicture(20, 20, 0x10, 0, 0));
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 0x40, 0, 0));
    kit.archives.Add('b', 2, test::OpaquePicture(20, 20, 0xC0, 0, 0));
    for (std::uint32_t i = 0; i < 2; ++i) {
      const std::string x = std::to_string(100 + 100 * i);
      kit.archives.Add('f', i,
                       test::DefinitionRecord(kit::WriteAnimationSet,
                                              "pictures 0 1 2\nplacement " + x + " 100 3 0\n"));
    }
    kit.archives.Add('e', 0,
                     test::DefinitionRecord(kit::WriteClickableMap,
                                            "button 0 100 100 120 120\nhover 2 0\nnormal 1 0\n"
                                            "value 7\n"));
    kit.archives.Add(
        'e', 1,
        test::DefinitionRecord(kit::WriteClickableMap,
                               "cancel 9\nwheel-up 3\nwheel-down 4\n"
                               "button 0 100 100 120 120\nhover 2 0\nnormal 1 0\nvalue 7\n"
                               "script 4\nsnapshot 1\n"
                               "button 1 200 100 220 120\nhover 2 0\nnormal 1 0\nvalue 8\n"
                               "hover-sound 12\n"));
    kit.scripts[0] = "@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    maps.LoadClickableMaps(Lzw());
  }
  CDraw& Draw() { return game->Engine().draw; }
  LZW& Lzw() { return game->Engine().lzw; }
  void Open(std::int32_t m, std::int32_t variable) {
    maps.OpenMap(Draw(), Lzw(), game->Engine().transitions, m, variable,
                 ClickableMaps::kNoTransition, false, {});
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  UpdateRectQueue queue;
  ClickableMaps maps;
};

// The saved open map in the order a saved game writes it: the open flag, then (when open) the
// map's index, its result variable and enabled-only, then the buttons' flags.
std::vector<std::int32_t> Written(const ClickableMaps::SavedMap& m) {
  std::vector<std::int32_t> v{m.open};
  if (m.open != 0)
    v.insert(v.end(), {m.mapIndex, m.resultVariable, m.enabledOnly});
  v.insert(v.end(), m.buttonEnabledFlags.begin(), m.buttonEnabledFlags.end());
  return v;
}

TEST_F(Maps, TheArchivesMapsAreKeptInEntryOrder) {
  ASSERT_EQ(maps.MapCount(), 2u);
  EXPECT_EQ(maps.Map(1)->MapIndex(), 1);
  EXPECT_EQ(maps.Map(1)->Buttons().size(), 2u);
  EXPECT_EQ(maps.Map(2), nullptr);
  EXPECT_EQ(maps.Map(-1), nullptr);
  EXPECT_EQ(maps.IndexOf(maps.Map(1)), 1);
  EXPECT_EQ(maps.Maps()[1].get(), maps.Map(1));
  GGClickableMap other;
  EXPECT_EQ(maps.IndexOf(&other), -1);
}

TEST_F(Maps, AnOpenMapTakesItsButtonsUntilThePickClosesIt) {
  EXPECT_EQ(maps.ClickedButton(Draw(), 110, 110), -1);  // nothing open
  EXPECT_EQ(maps.CancelValue(Draw()), -1);
  Open(1, 5);
  EXPECT_EQ(maps.MapOpen(), 1);
  EXPECT_EQ(maps.ActiveMap(), maps.Map(1));
  EXPECT_EQ(maps.ActiveMap()->ResultVariable(), 5);
  EXPECT_EQ(maps.ClickedButton(Draw(), 110, 110), 0);
  EXPECT_EQ(maps.ClickedButton(Draw(), 210, 119), 1);
  EXPECT_EQ(maps.ClickedButton(Draw(), 150, 110), -1);  // between the buttons
  EXPECT_TRUE(maps.ActiveMapTakes(Draw(), 1));
  EXPECT_FALSE(maps.ActiveMapTakes(Draw(), 2));
  EXPECT_EQ(maps.CancelValue(Draw()), 9);
  EXPECT_EQ(maps.WheelValue(0), 3);
  EXPECT_EQ(maps.WheelValue(1), 4);
  maps.CloseActiveMap();
  EXPECT_EQ(maps.MapOpen(), 0);
  EXPECT_EQ(maps.ActiveMap(), nullptr);
  EXPECT_EQ(maps.ClickedButton(Draw(), 110, 110), -1);
  EXPECT_EQ(maps.WheelValue(1), -1);
}

TEST_F(Maps, EnabledOnlyLeavesOutTheButtonsNotEnabledUntilThePickEnds) {
  EXPECT_TRUE(maps.Map(1)->EnableButton(1));
  EXPECT_FALSE(maps.Map(1)->EnableButton(2));
  EXPECT_FALSE(maps.Map(1)->EnableButton(-1));
  maps.LimitToEnabledButtons();
  Open(1, 5);
  EXPECT_EQ(maps.MapEnabledOnly(), 1);
  EXPECT_FALSE(maps.ActiveMapTakes(Draw(), 0));
  EXPECT_EQ(maps.ClickedButton(Draw(), 110, 110), -1);
  EXPECT_EQ(maps.ClickedButton(Draw(), 210, 110), 1);
  maps.CloseActiveMap();
  EXPECT_EQ(maps.MapEnabledOnly(), 0);
}

TEST_F(Maps, TheMapCommandsTakeAMapByNumberAndCloseItWithItsButtonsAtRest) {
  ScreenTransitions& t = game->Engine().transitions;
  const std::int32_t none = ClickableMaps::kNoTransition;
  // A number past the list changes nothing, not even enabled-only.
  EXPECT_FALSE(maps.OpenMap(Draw(), Lzw(), t, 2, 5, none, true, {}));
  EXPECT_EQ(maps.MapOpen(), 0);
  EXPECT_EQ(maps.MapEnabledOnly(), 0);
  EXPECT_FALSE(maps.EnableMapButton(2, 0));
  EXPECT_FALSE(maps.EnableMapButton(1, 2));
  EXPECT_TRUE(maps.EnableMapButton(1, 1));
  ASSERT_TRUE(maps.OpenMap(Draw(), Lzw(), t, 1, 5, none, true, {}));
  EXPECT_EQ(maps.MapEnabledOnly(), 1);
  EXPECT_EQ(maps.ClickedButton(Draw(), 110, 110), -1);
  EXPECT_EQ(maps.ClickedButton(Draw(), 210, 110), 1);
  EXPECT_FALSE(maps.CloseMap(Draw(), Lzw(), t, 2, none));
  EXPECT_EQ(maps.Map(1)->Buttons()[1]->enabledFlag, 1);
  maps.CloseActiveMap();
  EXPECT_TRUE(maps.CloseMap(Draw(), Lzw(), t, 1, none));
  EXPECT_EQ(maps.ActiveMap(), maps.Map(1));
  EXPECT_EQ(maps.Map(1)->Buttons()[1]->enabledFlag, 0);
}

TEST_F(Maps, APickGivesTheButtonsValueScriptAndSnapshotAndEndsTheOpenMap) {
  Open(1, 5);
  const ClickableMaps::Pick first = maps.PickOf(0);
  EXPECT_EQ(first.variable, 5);
  EXPECT_EQ(first.value, 7);
  EXPECT_EQ(first.script, 4);
  EXPECT_TRUE(first.snapshot);
  const ClickableMaps::Pick second = maps.PickOf(1);
  EXPECT_EQ(second.value, 8);
  EXPECT_EQ(second.script, -1);
  EXPECT_FALSE(second.snapshot);
  // A wheel turn's pick keeps the buttons as they are; a button's pick puts them at rest.
  maps.Map(1)->EnableButton(1);
  maps.EndPick(false);
  EXPECT_EQ(maps.MapOpen(), 0);
  EXPECT_EQ(maps.ActiveMap(), nullptr);
  EXPECT_EQ(maps.Map(1)->Buttons()[1]->enabledFlag, 1);
  Open(1, 5);
  maps.EndPick(true);
  EXPECT_EQ(maps.MapOpen(), 0);
  EXPECT_EQ(maps.Map(1)->Buttons()[1]->enabledFlag, 0);
}

TEST_F(Maps, AHoverGivesTheSoundOfANewlyHoveredButtonThatTakesPart) {
  Open(1, 5);
  EXPECT_EQ(maps.HoverActiveMap(Draw(), Lzw(), queue, 110, 110, 0), -1);  // no sound of its own
  EXPECT_FALSE(queue.Empty());
  EXPECT_EQ(maps.HoverActiveMap(Draw(), Lzw(), queue, 210, 110, 0), 12);
  EXPECT_EQ(maps.Map(1)->HoveredButton(), 1);
}

TEST_F(Maps, AMapOpenedAgainLightsTheButtonUnderTheMouseAtTheNextMove) {
  struct Case {
    const char* what;
    bool load;      // a game is loaded between the pick and the next opening
    bool loadOpen;  // the loaded game has the map open
  };
  const Case cases[] = {
      {"after a pick", false, false},
      {"after a load of a game without a map open", true, false},
      {"a loaded game's open map", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Open(1, 5);
    ASSERT_EQ(maps.HoverActiveMap(Draw(), Lzw(), queue, 210, 110, 0), 12);
    if (c.load) {
      maps.RestoreSavedMap({.open = c.loadOpen ? 1 : 0,
                            .mapIndex = 1,
                            .resultVariable = 5,
                            .enabledOnly = 0,
                            .buttonEnabledFlags = {}});
      if (!c.loadOpen)
        Open(1, 5);
    } else {
      maps.EndPick(true);
      Open(1, 5);
    }
    // The mouse has not left the button: it is lit again, and its sound plays again.
    EXPECT_EQ(maps.Map(1)->HoveredButton(), -1);
    queue.Clear();
    EXPECT_EQ(maps.HoverActiveMap(Draw(), Lzw(), queue, 211, 111, 0), 12);
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(maps.Map(1)->HoveredButton(), 1);
    EXPECT_EQ(maps.Map(1)->Buttons()[1]->state, 0);
  }
}

TEST_F(Maps, ASavedGameKeepsTheOpenMapInItsOrder) {
  using V = std::vector<std::int32_t>;
  EXPECT_EQ(Written(maps.SavedOpenMap()), V{0});
  Open(1, 5);
  EXPECT_EQ(Written(maps.SavedOpenMap()), (V{1, 1, 5, 0}));
  maps.CloseActiveMap();
  maps.Map(1)->EnableButton(1);
  maps.LimitToEnabledButtons();
  Open(1, 6);
  // With enabled-only, each button's enabled flag follows.
  EXPECT_EQ(Written(maps.SavedOpenMap()), (V{1, 1, 6, 1, 0, 1}));
  maps.CloseActiveMap();
  // An open flag without a map: three -1 stand for it.
  maps.RestoreOpenMap(1, 0, nullptr);
  EXPECT_EQ(Written(maps.SavedOpenMap()), (V{1, -1, -1, -1}));
  maps.RestoreOpenMap(1, 0, maps.Map(0));
  EXPECT_EQ(maps.ActiveMap(), maps.Map(0));
  EXPECT_EQ(Written(maps.SavedOpenMap()), (V{1, 0, -1, 0}));
  // A closed one keeps the rest as it was.
  maps.RestoreOpenMap(0, 1, maps.Map(1));
  EXPECT_EQ(Written(maps.SavedOpenMap()), V{0});
  EXPECT_EQ(maps.MapEnabledOnly(), 0);
  EXPECT_EQ(maps.ActiveMap(), maps.Map(0));
}

TEST_F(Maps, ALoadedGamePutsTheOpenMapBackAsItWasSaved) {
  maps.Map(1)->EnableButton(1);
  maps.LimitToEnabledButtons();
  Open(1, 6);
  const ClickableMaps::SavedMap saved = maps.SavedOpenMap();
  ClickableMaps loaded;
  loaded.LoadClickableMaps(Lzw());
  loaded.RestoreSavedMap(saved);
  EXPECT_EQ(loaded.MapOpen(), 1);
  EXPECT_EQ(loaded.MapEnabledOnly(), 1);
  ASSERT_EQ(loaded.ActiveMap(), loaded.Map(1));
  EXPECT_EQ(loaded.Map(1)->ResultVariable(), 6);
  EXPECT_EQ(loaded.Map(1)->Buttons()[0]->enabledFlag, 0);
  EXPECT_EQ(loaded.Map(1)->Buttons()[1]->enabledFlag, 1);
  EXPECT_EQ(Written(loaded.SavedOpenMap()), Written(saved));
  // A game saved with no map open leaves none open.
  loaded.RestoreSavedMap(ClickableMaps::SavedMap{});
  EXPECT_EQ(loaded.MapOpen(), 0);
}

TEST_F(Maps, AMenuPutsTheOpenMapAsideAndItsReturnSelectsItAgain) {
  Open(1, 5);
  maps.ParkActiveMap(Draw(), Lzw(), queue, {});
  EXPECT_EQ(maps.MapReselectPending(), 1);
  EXPECT_FALSE(queue.Empty());
  Open(0, 6);  // the menu's own map
  maps.ReselectParkedMap();
  EXPECT_EQ(maps.ActiveMap(), maps.Map(1));
  EXPECT_EQ(maps.MapReselectPending(), 0);
  // A reset or a loaded game forgets it.
  maps.ParkActiveMap(Draw(), Lzw(), queue, {});
  maps.ForgetParkedMap();
  Open(0, 6);
  maps.ReselectParkedMap();
  EXPECT_EQ(maps.ActiveMap(), maps.Map(0));
}

TEST_F(Maps, ALoadedGamesOpenMapIsDrawnAgainOverItsPage) {
  // Opened with a transition, which the map shown again does not run: the save does not keep
  // it, and the immediate one reveals the map.
  maps.OpenMap(Draw(), Lzw(), game->Engine().transitions, 1, 5, 40, false, {});
  ASSERT_EQ(maps.Map(1)->TransitionCode(), 40);
  Draw().ShowClickableMap(*maps.Map(1), Lzw(), 0, 0);
  AnimationSet& set = *Draw().OwnerSet(0);
  // The loaded set stands in the middle of an effect; the map is shown from a set at rest.
  set.effectCode = 3;
  queue.Clear();
  int pages = 0;
  maps.ReshowActiveMap(Draw(), Lzw(), game->Engine().transitions, queue, {true, 7, 0}, [&] {
    // The page is drawn after the map's old sprites went and before the map is drawn.
    EXPECT_EQ(Draw().FindSprite(1, 0).picture, nullptr);
    ++pages;
  });
  EXPECT_EQ(pages, 1);
  EXPECT_NE(Draw().FindSprite(1, 0).picture, nullptr);
  EXPECT_NE(Draw().FindSprite(1, 1).picture, nullptr);
  EXPECT_EQ(set.effectCode, -1);
  EXPECT_EQ(maps.Map(1)->TransitionCode(), 0);
  EXPECT_FALSE(Draw().TransitionRunning());
  EXPECT_EQ(maps.Map(1)->Transparency(), 7);
  EXPECT_FALSE(queue.Empty());
}

TEST_F(Maps, ClearingThePartSetLeavesNoMapOpenAndDrawsTheWholeScreen) {
  Open(1, 5);
  queue.Clear();
  maps.ClearPartSet(Draw(), Lzw(), queue);
  EXPECT_EQ(maps.MapOpen(), 0);
  EXPECT_TRUE(maps.CurrentPartSet().pictures.empty());
  EXPECT_FALSE(queue.Empty());
}

}  // namespace
}  // namespace quill
