#include <gtest/gtest.h>

#include "graphics/c_picture.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "shell/input_reactions.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"
#include "text/bar_buttons.h"

namespace quill {
namespace {

kit::Bytes Square(std::uint8_t red) {
  return test::OpaquePicture(20, 20, red, 0, 0);
}

// Two buttons side by side, each a set showing picture 1 (red 0x40) normally and picture 2
// (red 0xC0) when hovered, at (100, 100) and (200, 100).
// damagedScript, when not -1, is a script entry that holds no record stream.
struct MapGame {
  explicit MapGame(std::string_view mapText = "", bool asBar = false,
                   const std::string& script = "", const kit::Bytes& indexBitmap = {},
                   int damagedScript = -1) {
    test::KitGame kit;
    if (!indexBitmap.empty())
      kit.archives.Add('o', 0, indexBitmap);
    if (damagedScript != -1)
      kit.archives.Add('a', static_cast<std::uint32_t>(damagedScript), kit::Bytes(300, 3));
    if (!script.empty())
      kit.scripts[0] = script;
    kit.system.keys.push_back({"NV:", 10});
    kit.scripts[3] = "Return\n";
    kit.scripts[4] = "ReturnFromMenu\n";
    if (asBar)
      kit.system.keys.push_back({"T:", CTextWin::kButtonBarWindow});
    kit.archives.Add('b', 0, Square(0x10));
    kit.archives.Add('b', 1, Square(0x40));
    kit.archives.Add('b', 2, Square(0xC0));
    std::string error;
    for (std::uint32_t i = 0; i < 2; ++i) {
      std::vector<std::uint8_t> bytes;
      const std::string x = std::to_string(100 + 100 * i);
      EXPECT_TRUE(kit::WriteAnimationSet("pictures 0 1 2\nclips 0\nplacement " + x + " 100 3 0\n",
                                         bytes, error))
          << error;
      kit.archives.Add('f', i, std::move(bytes));
    }
    // Set 2, for a map's base or static set, plays the clip in its first state at (300, 100).
    std::vector<std::uint8_t> playing;
    EXPECT_TRUE(
        kit::WriteAnimationSet("pictures 0\nclips 0\nplacement 300 100 3 0\n", playing, error))
        << error;
    kit.archives.Add('f', 2, std::move(playing));
    // State 3 of both sets plays a clip: cover 1 under frame 2.
    std::vector<std::uint8_t> clip;
    EXPECT_TRUE(kit::WriteClip("cover 1\nsequence\nframe 1 2 0 0 30\n", clip, error)) << error;
    kit.archives.Add('p', 0, std::move(clip));
    std::vector<std::uint8_t> map;
    const std::string text = mapText.empty() ? std::string(
                                                   "button 0 100 100 120 120\nhover 2 0\n"
                                                   "normal 1 0\nvalue 7\n"
                                                   "button 1 200 100 220 120\nhover 2 0\n"
                                                   "normal 1 0\nvalue 8\n")
                                             : std::string(mapText);
    EXPECT_TRUE(kit::WriteClickableMap(text, map, error)) << error;
    if (asBar)
      kit.system.sectionA = map;
    kit.archives.Add('e', 0, std::move(map));
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
  }
  MainExecutive& Engine() { return game->Engine(); }
  // The message window of a bar game shown with its bar, its page waiting for a click.
  CTextWin& ShowBarAtClickWait() {
    MainExecutive& e = Engine();
    CTextWin& w = e.textWin;
    w.InitWindow(e.lzw, e.draw.Animations().sets);
    w.MarkShown();
    e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
    w.HoldForPick();
    return w;
  }
  GGClickableMap& Map() {
    GGClickableMap* map = Engine().clickableMaps.Map(0);
    EXPECT_NE(map, nullptr);
    return *map;
  }
  // The red byte of the back buffer at (x, y).
  int Red(int x, int y) {
    const CDraw& d = Engine().draw;
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + 2];
  }
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST(ClickableMapScreen, AShownMapPutsItsButtonPicturesOnScreen) {
  MapGame g;
  MainExecutive& e = g.Engine();
  e.draw.ShowClickableMap(g.Map(), e.lzw, 0, 0);
  EXPECT_NE(e.draw.FindSprite(1, 0).picture, nullptr);
  EXPECT_NE(e.draw.FindSprite(1, 1).picture, nullptr);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_EQ(g.Red(210, 110), 0x40);
  EXPECT_EQ(g.Map().MapRect().AsRect(), (platform::Rect{100, 100, 220, 120}));
  EXPECT_TRUE(g.Map().Drawn());
}

TEST(ClickableMapScreen, HoverShowsTheHoveredButtonsPictureAndLeavingRestoresIt) {
  MapGame g;
  MainExecutive& e = g.Engine();
  e.draw.ShowClickableMap(g.Map(), e.lzw, 0, 0);
  e.clickableMaps.RestoreOpenMap(1, 0, &g.Map());
  InputReactions(e).OnMouseMove(110, 110);
  EXPECT_EQ(g.Map().HoveredButton(), 0);
  EXPECT_EQ(g.Red(110, 110), 0xC0);
  EXPECT_EQ(g.Red(210, 110), 0x40);
  EXPECT_EQ(e.draw.FindSprite(1, 0).picture, nullptr);
  // Within the same button nothing is redrawn.
  EXPECT_EQ(e.draw.SetHoverButton(g.Map(), e.lzw, 0, 0, 0, 0), 0);
  InputReactions(e).OnMouseMove(210, 110);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_EQ(g.Red(210, 110), 0xC0);
  InputReactions(e).OnMouseMove(500, 500);
  EXPECT_EQ(g.Map().HoveredButton(), -1);
  EXPECT_EQ(g.Red(210, 110), 0x40);
}

TEST(ClickableMapScreen, WithEnabledOnlyADisabledButtonIsNeitherDrawnNorHovered) {
  MapGame g;
  MainExecutive& e = g.Engine();
  g.Map().Buttons()[1]->enabledFlag = 1;
  e.draw.ShowClickableMap(g.Map(), e.lzw, 1, 0);
  EXPECT_EQ(e.draw.FindSprite(1, 0).picture, nullptr);
  EXPECT_EQ(g.Red(210, 110), 0x40);
  e.clickableMaps.RestoreOpenMap(1, 1, &g.Map());
  InputReactions(e).OnMouseMove(110, 110);
  EXPECT_NE(g.Red(110, 110), 0xC0);
}

TEST(ClickableMapScreen, PressingABarButtonFreezesTheBarAndGivesItsValue) {
  MapGame g(
      "button 0 100 100 120 120\nhover 2 0\nnormal 1 0\nselected 2 0\nvalue 7\n"
      "button 1 200 100 220 120\nhover 2 0\nnormal 1 0\nvalue 8\n");
  MainExecutive& e = g.Engine();
  e.draw.ShowClickableMap(g.Map(), e.lzw, 0, 0);
  EXPECT_EQ(e.draw.PressBarButton(g.Map(), e.lzw, -1), -1);
  EXPECT_EQ(e.draw.PressBarButton(g.Map(), e.lzw, 5), -1);
  EXPECT_EQ(e.draw.PressBarButton(g.Map(), e.lzw, 0), 7);
  EXPECT_EQ(g.Map().Buttons()[0]->state, 2);
  EXPECT_TRUE(g.Map().Frozen());
  EXPECT_EQ(e.draw.FindSprite(1, 1).picture, nullptr);
  EXPECT_EQ(g.Red(110, 110), 0xFF);  // the background
}

TEST(ClickableMapScreen, AWindowOfKindTwoIsItsBarDrawnOnEachRefresh) {
  MapGame g("", true);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  EXPECT_EQ(w.WindowKind(), 2);
  ASSERT_EQ(w.Bar(0).Buttons().size(), 2u);
  EXPECT_EQ(w.Bar(1).Buttons().size(), 0u);  // an empty second section
  EXPECT_EQ(&w.CurrentBar(), &w.Bar(0));
  w.MarkShown();
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_EQ(g.Red(210, 110), 0x40);
  // The bar answers the mouse while the page waits for a click.
  w.HoldForPick();
  InputReactions(e).OnBarHover(210, 110);
  EXPECT_EQ(g.Red(210, 110), 0xC0);
  w.SetMenuActive(true);
  InputReactions(e).OnBarHover(110, 110);
  EXPECT_EQ(g.Red(110, 110), 0x40);
}

TEST(ClickableMapScreen, ANewPageOfAKindTwoWindowStartsOnAClearTextArea) {
  MapGame g("", true);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  w.SetTextArea({300, 300, 600, 400});
  w.MarkShown();
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  // The old page's text, where no bar picture lies.
  e.draw.FillRect({310, 310, 330, 330}, 0x000010);
  e.draw.FillRect({590, 390, 600, 400}, 0x000010);
  e.CmdClearMessage();
  EXPECT_EQ(g.Red(320, 320), 0xFF);
  EXPECT_EQ(g.Red(595, 395), 0xFF);
  EXPECT_EQ(g.Red(110, 110), 0x40);  // the bar stays
}

TEST(ClickableMapScreen, AHiddenMapTakesThePlayingFramesOfItsStaticSetOff) {
  MapGame g("static 2\nbutton 0 100 100 120 120\nnormal 1 0\n");
  MainExecutive& e = g.Engine();
  e.draw.ShowClickableMap(g.Map(), e.lzw, 0, 0);
  g.game->Step(1);
  ASSERT_NE(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
  e.draw.StageClickableMapHide(g.Map(), e.lzw, 9999);
  EXPECT_EQ(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
  // Staged to show again, the set starts over without a second frame left from before.
  e.draw.StageClickableMapShow(g.Map(), e.lzw, 0, 0);
  EXPECT_EQ(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
}

TEST(ClickableMapScreen, ADefaultButtonWithAutoPairsStaysThroughHoverChanges) {
  MapGame g(
      "button 0 100 100 120 120\nnormal 1 0\nselected 1 0\nauto 2 0\ndefault 1\n"
      "button 1 200 100 220 120\nhover 2 0\nnormal 1 0\n");
  MainExecutive& e = g.Engine();
  g.Map().ResetButtons();
  ASSERT_EQ(g.Map().Buttons()[0]->state, 2);
  e.draw.ShowClickableMap(g.Map(), e.lzw, 0, 0);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  for (const int hovered : {1, -1, 1}) {
    e.draw.SetHoverButton(g.Map(), e.lzw, hovered, 0, 0, 0);
    EXPECT_EQ(g.Red(110, 110), 0x40) << hovered;
  }
  EXPECT_EQ(g.Red(210, 110), 0xC0);
}

TEST(ClickableMapScreen, AHiddenBarStaysHiddenWhenTheScreenIsRedrawn) {
  MapGame g("", true);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  w.MarkHidden();
  e.CmdRedrawAll();
  e.textScreen.RedrawOverChange();
  EXPECT_FALSE(w.Shown());
  EXPECT_EQ(e.draw.FindSprite(1, 0).picture, nullptr);
  EXPECT_EQ(g.Red(110, 110), 0xFF);
  // Shown, the same redraw draws it.
  w.MarkShown();
  e.CmdRedrawAll();
  EXPECT_EQ(g.Red(110, 110), 0x40);
}

TEST(ClickableMapScreen, PressingAPlayingBarButtonTakesItsFramesOffForGood) {
  MapGame g("button 0 100 100 120 120\nnormal 1 0\nbutton 1 200 100 220 120\nnormal 3 0\n", true);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  w.MarkShown();
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  g.game->Step(1);
  ASSERT_NE(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
  // The page waits, and the player clicks the playing button.
  w.HoldForPick();
  EXPECT_EQ(InputReactions(e).OnClickAdvance(210, 110), 1);
  for (int i = 0; i < 10; ++i)
    g.game->Step(20);
  EXPECT_EQ(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
  EXPECT_EQ(g.Red(210, 110), 0xFF);
  EXPECT_EQ(w.WindowKind(), 2);
}

TEST(ClickableMapScreen, AnAnimatedBarButtonPlaysAndIsPutBackAfterASaveImage) {
  MapGame g("button 0 100 100 120 120\nnormal 1 0\nbutton 1 200 100 220 120\nnormal 3 0\n", true);
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  w.MarkShown();
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  EXPECT_EQ(g.Red(210, 110), 0x40);  // the clip's cover first
  g.game->Step(1);
  EXPECT_EQ(e.setCommands.Playing().SetsPlaying(), 1);
  EXPECT_EQ(g.Red(210, 110), 0xC0);  // then its frame over it
  EXPECT_NE(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);

  // Building a save image takes the bar's sprites off without releasing the sets; they are put
  // back, and the animated button plays again.
  AnimationSet& animated = *e.draw.Animations().sets[1];
  e.draw.StopSetAnimation(e.lzw, animated, nullptr, 0);
  animated.playback.Reset();
  e.draw.EraseSprite(1, 0);
  e.draw.EraseSprite(1, 1);
  EXPECT_EQ(e.draw.FindSprite(2, kFrameSpriteOwner).picture, nullptr);
  e.setCommands.Playing().StopPlaying();
  BarButtons(e.textWin, e.draw, e.lzw, e.updateRects).PutBack(e.setCommands.Playing(), e.FrameMs());
  EXPECT_NE(e.draw.FindSprite(1, 0).picture, nullptr);
  EXPECT_NE(e.draw.FindSprite(1, 1).picture, nullptr);
  EXPECT_EQ(e.setCommands.Playing().SetsPlaying(), 1);
  EXPECT_EQ(animated.playback.rows.size(), 1u);
  EXPECT_EQ(animated.shownFlag, 1);
}

// The map opened for a pick as the map command leaves it.
void OpenForPick(MapGame& g, int enabledOnly) {
  MainExecutive& e = g.Engine();
  e.clickableMaps.RestoreSavedMap({.open = 1,
                                   .mapIndex = 0,
                                   .resultVariable = 5,
                                   .enabledOnly = enabledOnly,
                                   .buttonEnabledFlags = {}});
  ASSERT_EQ(e.clickableMaps.ActiveMap(), &g.Map());
  e.SetMode(ModeChoice);
}

TEST(ClickableMapPicks, AClickOnAButtonStoresItsValueAndEndsTheChoice) {
  MapGame g;
  MainExecutive& e = g.Engine();
  OpenForPick(g, 0);
  InputReactions(e).OnChoiceClick(500, 500);  // no button
  EXPECT_EQ(e.clickableMaps.MapOpen(), 1);
  InputReactions(e).OnChoiceClick(210, 110);
  EXPECT_EQ(e.GetVariable(5), 8);
  EXPECT_EQ(e.Mode(), ModeNormal);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
  EXPECT_EQ(e.clickableMaps.ActiveMap(), nullptr);
}

// A click that lands on a list item and on a map button takes both, the list's first and the
// map's last: the map's value is the one the result variable keeps.
TEST(ClickableMapPicks, AClickOnAListItemAndAMapButtonTakesTheListFirst) {
  MapGame g("button 0 0 0 1280 720\nnormal 1 0\nhover 2 0\nvalue 7\n", false,
            "MsgWindowShow\nBeginChoiceList\nBeginChoice 1\n? い\nShowChoices $5 -1\n"
            "@halt\nGotoLine @halt\n");
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 100 && e.textWin.Choices().choiceRegions.rects.empty(); ++i)
    g.game->Step(16);
  ASSERT_EQ(e.choiceList.Flag(), 1);
  ASSERT_EQ(e.textWin.Choices().choiceRegions.rects.size(), 1u);
  // This game's window has no text area: the item gets the place typing would give it.
  e.textWin.Choices().choiceRegions.Clear();
  e.textWin.Choices().choiceRegions.Add({400, 400, 600, 440});
  OpenForPick(g, 0);
  InputReactions(e).OnChoiceClick(410, 410);
  EXPECT_EQ(e.GetVariable(5), 7);
  EXPECT_FALSE(e.choiceList.IsOpen());
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
  EXPECT_EQ(e.Mode(), ModeNormal);
}

TEST(ClickableMapPicks, WithEnabledOnlyADisabledButtonDoesNothing) {
  MapGame g;
  MainExecutive& e = g.Engine();
  OpenForPick(g, 1);
  g.Map().Buttons()[1]->enabledFlag = 1;
  InputReactions(e).OnChoiceClick(110, 110);
  InputReactions(e).OnChoiceKey(0);
  InputReactions(e).OnChoiceKey(7);  // no such button
  EXPECT_EQ(e.clickableMaps.MapOpen(), 1);
  EXPECT_EQ(e.GetVariable(5), 0);
  InputReactions(e).OnChoiceKey(1);
  EXPECT_EQ(e.GetVariable(5), 8);
  EXPECT_EQ(e.clickableMaps.MapEnabledOnly(), 0);
  EXPECT_EQ(g.Map().Buttons()[1]->enabledFlag, 0);  // the buttons are reset
}

TEST(ClickableMapPicks, ABarButtonCallsItsScriptAsAMenuScript) {
  MapGame g(
      "button 0 100 100 120 120\nnormal 1 0\nvalue 7\nscript 3\n"
      "button 1 200 100 220 120\nnormal 1 0\nvalue 8\n",
      true);
  MainExecutive& e = g.Engine();
  CTextWin& w = g.ShowBarAtClickWait();
  w.AutoAdvance().SetFlag(1);
  // A button without a script only shows its press.
  EXPECT_EQ(InputReactions(e).OnClickAdvance(210, 110), 1);
  EXPECT_EQ(w.AutoAdvance().Flag(), 1);
  EXPECT_FALSE(w.MenuActive());
  // The Home key's button 2 does not exist on this bar.
  EXPECT_EQ(InputReactions(e).OnHomeKey(), 0);
  EXPECT_EQ(InputReactions(e).OnClickAdvance(110, 110), 1);
  EXPECT_EQ(e.cursor.ScriptNumber(), 3);
  EXPECT_TRUE(w.MenuActive());
  EXPECT_EQ(w.AutoAdvance().Flag(), 0);
  EXPECT_EQ(w.AutoAdvance().KeptFlag(), 1);
  EXPECT_EQ(e.menuScripts.RightClickOff(), 1);
  EXPECT_FALSE(w.WaitsForClick());
}

TEST(ClickableMapPicks, TheHomeKeysButtonIsInertDuringChoicesButNotHeldByAutoMode) {
  // Button 2 calls script 4, is inert while a list is open and acts only in auto mode.
  const std::string bar =
      "button 0 100 100 120 120\nnormal 1 0\n"
      "button 1 200 100 220 120\nnormal 1 0\n"
      "button 2 300 100 320 120\nnormal 1 0\nscript 4\nchoice-inert 1\nauto-condition 2\n";
  for (const bool listOpen : {true, false}) {
    SCOPED_TRACE(listOpen ? "list open" : "no list");
    MapGame g(bar, true);
    MainExecutive& e = g.Engine();
    CTextWin& w = g.ShowBarAtClickWait();
    if (listOpen)
      e.choiceList.Open();
    ASSERT_EQ(w.AutoAdvance().Flag(), 0);
    EXPECT_EQ(InputReactions(e).OnHomeKey(), listOpen ? 0 : 1);
    EXPECT_EQ(e.cursor.ScriptNumber(), listOpen ? 0 : 4);
    EXPECT_EQ(w.MenuActive(), !listOpen);
    EXPECT_EQ(w.CurrentBar().Buttons()[2]->state, listOpen ? 1 : 2);  // pressed
    EXPECT_EQ(w.WaitsForClick(), listOpen);
    // Home leaves the right click as it was.
    EXPECT_EQ(e.menuScripts.RightClickOff(), 0);
  }
}

TEST(ClickableMapPicks, AButtonWhoseScriptNoEntryCarriesCallsNothing) {
  // Script 9 does not exist. On the bar the button only shows its press, as one without a
  // script does; on an open map the pick stores the value and closes the map.
  const std::string button = "button 0 100 100 120 120\nnormal 1 0\nvalue 7\nscript 9\n";
  MapGame bar(button + "snapshot 1\n", true);
  MainExecutive& e = bar.Engine();
  CTextWin& w = bar.ShowBarAtClickWait();
  w.AutoAdvance().SetFlag(1);
  EXPECT_EQ(InputReactions(e).OnClickAdvance(110, 110), 1);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_FALSE(w.MenuActive());
  EXPECT_EQ(w.AutoAdvance().Flag(), 1);
  EXPECT_EQ(e.menuScripts.RightClickOff(), 0);
  EXPECT_EQ(e.menuScripts.Snapshot(), 0);
  EXPECT_TRUE(w.WaitsForClick());

  MapGame map(button);
  OpenForPick(map, 0);
  InputReactions(map.Engine()).OnChoiceClick(110, 110);
  EXPECT_EQ(map.Engine().GetVariable(5), 7);
  EXPECT_EQ(map.Engine().clickableMaps.MapOpen(), 0);
  EXPECT_TRUE(map.Engine().cursor.Calls().empty());
  EXPECT_FALSE(map.Engine().textWin.MenuActive());
  EXPECT_EQ(map.Engine().clickableMaps.MapReselectPending(), 0);
}

TEST(ClickableMapPicks, AMapButtonWhoseScriptCannotBeReadPutsNothingAside) {
  // Script 9's entry cannot be split into lines: it is not entered, and the map is not put
  // aside for a return that never comes, so a later menu return does not bring it back.
  MapGame map("button 0 100 100 120 120\nnormal 1 0\nvalue 7\nscript 9\n", false, "", {}, 9);
  MainExecutive& e = map.Engine();
  ASSERT_TRUE(e.lzw.HasScript(9));
  OpenForPick(map, 0);
  InputReactions(e).OnChoiceClick(110, 110);
  EXPECT_EQ(e.GetVariable(5), 7);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_FALSE(e.textWin.MenuActive());
  EXPECT_EQ(e.clickableMaps.MapReselectPending(), 0);
}

TEST(ClickableMapPicks, APressedBarButtonWithNoMenuIsLetGoAtTheNextStepOfTheClickWait) {
  MapGame g("button 0 100 100 120 120\nhover 2 0\nnormal 1 0\nselected 2 0\nvalue 7\n", true,
            "MsgWindowShow 0\n> あ\nClickWait\n@halt\nGotoLine @halt\n");
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 40 && !e.textWin.WaitsForClick(); ++i)
    g.game->Step(10);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  InputReactions(e).OnBarHover(110, 110);
  ASSERT_EQ(InputReactions(e).OnClickAdvance(110, 110), 1);
  GGClickableMap& bar = e.textWin.CurrentBar();
  ASSERT_TRUE(bar.Frozen());
  g.game->Step(10);
  // The button calls no menu, so nothing would ever let it go: the bar answers hovers again.
  EXPECT_FALSE(bar.Frozen());
  EXPECT_EQ(bar.Buttons()[0]->state, 1);
  EXPECT_EQ(bar.HoveredButton(), -1);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_TRUE(e.textWin.WaitsForClick());
  // While a menu of the bar runs its pressed button stays.
  InputReactions(e).OnClickAdvance(110, 110);
  e.textWin.SetMenuActive(true);
  g.game->Step(10);
  EXPECT_TRUE(bar.Frozen());
}

TEST(ClickableMapPicks, ASnapshotButtonKeepsTheReadMarkOfTheLineAfterThePage) {
  MapGame g("button 0 100 100 120 120\nnormal 1 0\nvalue 7\nscript 3\nsnapshot 1\n", true,
            "> あ\nClickWait\n");
  MainExecutive& e = g.Engine();
  g.ShowBarAtClickWait();
  e.setCommands.Playing().MarkPlaying();
  e.readMarks.Enter(0, 4);
  e.readMarks.SetMark(0, 5, 1);
  EXPECT_EQ(InputReactions(e).OnClickAdvance(110, 110), 1);
  EXPECT_EQ(e.readMarks.NextLineRead(), 1);
  EXPECT_EQ(e.readMarks.MenuNextLineRead(), 1);
  EXPECT_EQ(e.menuScripts.Snapshot(), 1);
  EXPECT_EQ(e.setCommands.Playing().SetsPlaying(), 0);  // suspended while the menu runs
  EXPECT_EQ(e.setCommands.Playing().SetsPlayingSaved(), 1);
}

TEST(ClickableMapPicks, AButtonsMenuScriptGetsTheMapSelectedAgainAfterItsReturn) {
  MapGame g(
      "button 0 100 100 120 120\nnormal 1 0\nvalue 7\nscript 4\n"
      "button 1 200 100 220 120\nnormal 1 0\nvalue 8\n");
  MainExecutive& e = g.Engine();
  // A button without a script parks nothing: no later return could bring the map back.
  OpenForPick(g, 0);
  InputReactions(e).OnChoiceKey(1);
  EXPECT_EQ(e.clickableMaps.MapReselectPending(), 0);
  OpenForPick(g, 0);
  e.textWin.HoldForPick();
  InputReactions(e).OnChoiceKey(0);
  EXPECT_EQ(e.cursor.ScriptNumber(), 4);
  EXPECT_EQ(e.clickableMaps.MapReselectPending(), 1);
  EXPECT_EQ(e.clickableMaps.ActiveMap(), nullptr);
  // The pick's menu keeps the click wait it interrupted for its return.
  EXPECT_FALSE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.cursor.Calls().back().interruptedClickWait, 1);
  for (int i = 0; i < 4; ++i)
    g.game->Step(10);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_EQ(e.clickableMaps.MapReselectPending(), 0);
  EXPECT_EQ(e.clickableMaps.ActiveMap(), &g.Map());
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
}

// A snapshot button with no script enters no menu, so nothing would end the menu's snapshot:
// the lines after it would count as unread.
TEST(ClickableMapPicks, ASnapshotButtonWithoutAScriptLeavesNoMenuSnapshot) {
  MapGame g("button 0 100 100 120 120\nnormal 1 0\nvalue 1\nsnapshot 1\n", false,
            "MsgWindowShow\nOpenMap 0 $4 0\n> あ\nClickWait\n@halt\nGotoLine @halt\n");
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 20 && e.clickableMaps.MapOpen() == 0; ++i)
    g.game->Step(16);
  ASSERT_EQ(e.clickableMaps.MapOpen(), 1);
  InputReactions(e).OnChoiceKey(0);
  EXPECT_EQ(e.GetVariable(4), 1);
  EXPECT_EQ(e.menuScripts.Snapshot(), 0);
  for (int i = 0; i < 40 && !e.textWin.WaitsForClick(); ++i)
    g.game->Step(16);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  // The page after the map counts as read.
  EXPECT_EQ(e.readMarks.Mark(0, e.readMarks.CurrentMessageKey()), 1);
}

TEST(ClickableMapPicks, TheMapCommandsOpenAMapOfEnabledButtonsForAPick) {
  MapGame g("", false, "EnableMapButton 0 2\nOpenMap2 0 5 9999\n@halt\nGotoLine @halt\n");
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 20 && e.Mode() != ModeChoice; ++i)
    g.game->Step(10);
  ASSERT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(e.clickableMaps.ActiveMap(), &g.Map());
  EXPECT_EQ(e.clickableMaps.MapEnabledOnly(), 1);
  EXPECT_EQ(g.Map().Buttons()[0]->enabledFlag, 0);
  EXPECT_EQ(g.Map().Buttons()[1]->enabledFlag, 1);
  InputReactions(e).OnChoiceKey(0);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 1);
  InputReactions(e).OnChoiceKey(1);
  EXPECT_EQ(e.GetVariable(5), 8);
  EXPECT_EQ(e.Mode(), ModeNormal);
}

// A map the script opens again after each pick, as a game's save buttons do: a button whose menu
// script returns leaves the map open for the next pick, however the game came to that map.
TEST(ClickableMapPicks, AMenuScriptsReturnOpensTheMapAgainWithNoClickWaitBeforeIt) {
  const std::string map = "button 0 100 100 120 120\nnormal 1 0\nhover 2 0\nvalue 1\nscript 4\n";
  const std::string loop = "@idle\nOpenMap 0 $4 0\nGotoLine @idle\n";
  struct Case {
    const char* name;
    std::string script;
    bool loadSavedGame;
  };
  const Case cases[] = {
      // A game saved while the map waited and loaded again: the page it shows waited for a
      // click when it was saved.
      {"loaded", "MsgWindowShow\n" + loop, true},
      // A list picked with a key ends its click wait the way a menu script's call does.
      {"list picked by key",
       "MsgWindowShow\nBeginChoiceList\nBeginChoice 1\n? い\n"
       "ShowChoices $2 -1\n" +
           loop,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapGame g(map, false, c.script);
    MainExecutive& e = g.Engine();
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i)
        g.game->Step(16);
    };
    step(20);
    if (e.choiceList.IsOpen()) {
      InputReactions(e).OnChoiceKey(0);
      step(20);
    }
    ASSERT_EQ(e.clickableMaps.MapOpen(), 1);
    if (c.loadSavedGame) {
      e.savedGames.BuildImage();
      ASSERT_TRUE(e.ApplySaveImage());
      step(5);
      ASSERT_EQ(e.clickableMaps.MapOpen(), 1);
    }
    for (int pick = 0; pick < 2; ++pick) {
      SCOPED_TRACE(pick);
      e.SetVariable(4, 0);
      g.game->Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(110, 110)});
      step(10);
      EXPECT_EQ(e.GetVariable(4), 1);  // the press was a pick
      EXPECT_FALSE(e.textWin.WaitsForClick());
      EXPECT_EQ(e.clickableMaps.MapOpen(), 1);
      EXPECT_EQ(e.clickableMaps.ActiveMap(), &g.Map());
    }
  }
}

// A map the script opens again after each pick: the button the mouse rests on is lit at the
// next move, on the presented frame, with no need to leave it first.
TEST(ClickableMapPicks, AMapOpenedAgainLightsTheButtonUnderTheMouseAtTheNextMove) {
  MapGame g("", false, "@idle\nOpenMap 0 $4 0\nGotoLine @idle\n");
  MainExecutive& e = g.Engine();
  auto& window = g.game->Platform().window;
  const auto step = [&](int n) {
    for (int i = 0; i < n; ++i)
      g.game->Step(16);
  };
  const auto presentedRed = [&](int x, int y) {
    return (window.Surface().PixelAt(x, y) >> 16) & 0xff;
  };
  step(10);
  ASSERT_EQ(e.Mode(), ModeChoice);
  window.Input({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(210, 110)});
  step(2);
  ASSERT_EQ(presentedRed(210, 110), 0xC0u);
  window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(210, 110)});
  step(10);
  ASSERT_EQ(e.GetVariable(4), 8);
  ASSERT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(presentedRed(210, 110), 0x40u);
  window.Input({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(211, 111)});
  step(2);
  EXPECT_EQ(presentedRed(210, 110), 0xC0u);
  EXPECT_EQ(presentedRed(110, 110), 0x40u);
}

// An index bitmap in the engine's own format with flags 0: its colour plane is the item's
// colour stream, written here byte by byte (3 × w × h bytes).
kit::Bytes IndexBitmapItem(int w, int h, const kit::Bytes& plane) {
  kit::Bytes item{'a', 0};
  for (const int v : {static_cast<int>(plane.size()), 0, 0, 0, w, h, 0}) {
    const kit::Bytes digits = kit::EncodeDigitNumber(static_cast<std::uint32_t>(v));
    item.insert(item.end(), digits.begin(), digits.end());
  }
  item.insert(item.end(), plane.begin(), plane.end());
  return item;
}

TEST(ClickableMapScreen, TheIndexBitmapHitTestStaysInsideTheBitmap) {
  // Two buttons of colour indexes 5 and 6 (the rectangle's top).
  kit::Bytes record;
  std::string error;
  ASSERT_TRUE(
      kit::WriteClickableMap("button 0 0 5 0 0\nbutton 0 0 6 0 0\nindex-bitmap 0\n", record, error))
      << error;
  GGClickableMap map;
  map.Read(record);
  // 4 × 2: a colour plane of 24 bytes, addressed as rows of 4 bytes, row (height - y) for y.
  // Bytes 0-3 answer y 2, bytes 4-7 y 1; the rows beyond answer no point.
  const kit::Bytes plane{5, 5, 5, 5, 6, 6, 0, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
  platform::HeadlessOptions options;
  platform::HeadlessPlatform platform(options);
  map.TakeIndexBitmap(
      DecodePicture(IndexBitmapItem(4, 2, plane), 0, platform.images, platform.messageBox));
  ASSERT_NE(map.IndexBitmap(), nullptr);
  ASSERT_EQ(map.IndexBitmap()->colourPlane.capacity(), 24);
  EXPECT_EQ(map.HitTestIndexMap(0, 2, 0), 0);
  EXPECT_EQ(map.HitTestIndexMap(3, 2, 0), 0);
  EXPECT_EQ(map.HitTestIndexMap(1, 1, 0), 1);
  EXPECT_EQ(map.HitTestIndexMap(3, 1, 0), -1);
  EXPECT_EQ(map.HitTestIndexMap(1, 1, 1), -1);  // not enabled
  ASSERT_TRUE(map.EnableButton(1));
  EXPECT_EQ(map.HitTestIndexMap(1, 1, 1), 1);
  for (const auto& [x, y] : {std::pair{0, 0}, {-1, 1}, {4, 1}, {0, 3}, {1000, 1000}})
    EXPECT_EQ(map.HitTestIndexMap(x, y, 0), -1) << x << "," << y;
}

// A map that finds its buttons through an index bitmap: 300 × 200, its plane read as 600 rows
// of 300 bytes; row k answers y = 200 - k. Rows 0-99 (y 101 to 200) hold index 1 left of
// x 150 and 2 from there; the rest 0.
kit::Bytes ScreenIndexBitmap() {
  kit::Bytes plane(3 * 300 * 200, 0);
  for (int k = 0; k < 100; ++k)
    for (int x = 0; x < 300; ++x)
      plane[static_cast<std::size_t>(k * 300 + x)] = x < 150 ? 1 : 2;
  return IndexBitmapItem(300, 200, plane);
}

constexpr std::string_view kIndexMap =
    "button 0 100 1 120 120\nhover 2 0\nnormal 1 0\nvalue 7\n"
    "button 1 200 2 220 120\nhover 2 0\nnormal 1 0\nvalue 8\nindex-bitmap 0\n";

TEST(ClickableMapPicks, AMapWithAnIndexBitmapHoversAndPicksByColourIndex) {
  MapGame g(kIndexMap, false, "OpenMap 0 $4 0\n@halt\nGotoLine @halt\n", ScreenIndexBitmap());
  MainExecutive& e = g.Engine();
  for (int i = 0; i < 20 && e.Mode() != ModeChoice; ++i)
    g.game->Step(16);
  ASSERT_EQ(e.Mode(), ModeChoice);
  ASSERT_NE(g.Map().IndexBitmap(), nullptr);
  InputReactions(e).OnMouseMove(210, 150);
  EXPECT_EQ(g.Map().HoveredButton(), 1);
  EXPECT_EQ(g.Red(210, 110), 0xC0);
  InputReactions(e).OnMouseMove(110, 100);  // row 100 holds index 0: no button
  EXPECT_EQ(g.Map().HoveredButton(), -1);
  InputReactions(e).OnMouseMove(110, 101);
  EXPECT_EQ(g.Map().HoveredButton(), 0);
  EXPECT_EQ(g.Red(110, 110), 0xC0);
  g.game->Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(110, 101)});
  for (int i = 0; i < 10; ++i)
    g.game->Step(16);
  EXPECT_EQ(e.GetVariable(4), 7);
  EXPECT_EQ(e.Mode(), ModeNormal);
}

TEST(ClickableMapScreen, AMessageWindowBarWithAnIndexBitmapAnswersTheMouse) {
  MapGame g(kIndexMap, true, "", ScreenIndexBitmap());
  MainExecutive& e = g.Engine();
  CTextWin& w = e.textWin;
  w.InitWindow(e.lzw, e.draw.Animations().sets);
  ASSERT_NE(w.Bar(0).IndexBitmap(), nullptr);
  w.MarkShown();
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  w.HoldForPick();
  EXPECT_EQ(g.Red(210, 110), 0x40);
  InputReactions(e).OnBarHover(210, 190);
  EXPECT_EQ(g.Red(210, 110), 0xC0);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A map opened by the script with an overlay (set 2, playing over (300, 100) while no button is
// hovered), saved while button 0 is hovered (as a snapshot button is when pressed), loaded into
// a fresh engine.
TEST(ClickableMapScreen, ALoadedMapIsStagedAgainAndShownByItsTransition) {
  const std::string text =
      "overlay 2 1 0\n"
      "button 0 100 100 120 120\nhover 2 0\nnormal 1 0\nvalue 7\n"
      "button 1 200 100 220 120\nhover 2 0\nnormal 1 0\nvalue 8\n";
  const std::string script = "OpenMap 0 $1 0\n@wait\nWait 1000\nGotoLine @wait\n";
  MapGame saved(text, false, script);
  MainExecutive& s = saved.Engine();
  saved.game->Step(20);
  ASSERT_EQ(s.clickableMaps.MapOpen(), 1);
  const int overlayShown = saved.Red(305, 105);
  ASSERT_NE(overlayShown, 0xFF);
  InputReactions(s).OnMouseMove(110, 110);
  ASSERT_EQ(saved.Red(110, 110), 0xC0);
  ASSERT_EQ(saved.Red(305, 105), 0xFF);  // a hovered button takes the overlay off
  s.savedGames.BuildImage();
  const std::vector<std::uint8_t> image(s.savedGames.Image().data(),
                                        s.savedGames.Image().data() + s.savedGames.Image().size());

  MapGame loaded(text, false, script);
  MainExecutive& e = loaded.Engine();
  loaded.game->Step(20);
  e.savedGames.SetImage(image);
  ASSERT_TRUE(e.ApplySaveImage());
  // The map comes back as its opening staged it, with no button hovered: the overlay plays and
  // the buttons show their normal pictures; the transition (the immediate one: the save does
  // not keep the map's code) is over and its new screen is what the screen shows.
  EXPECT_EQ(e.Mode(), ModeChoice);
  EXPECT_FALSE(e.draw.TransitionRunning());
  EXPECT_EQ(loaded.Red(110, 110), 0x40);
  EXPECT_EQ(loaded.Red(210, 110), 0x40);
  EXPECT_EQ(loaded.Red(305, 105), overlayShown);
  // The loaded map answers the mouse: hovering takes the overlay off again, a click picks.
  InputReactions(e).OnMouseMove(210, 110);
  EXPECT_EQ(loaded.Red(210, 110), 0xC0);
  EXPECT_EQ(loaded.Red(305, 105), 0xFF);
  InputReactions(e).OnChoiceClick(210, 110);
  EXPECT_EQ(e.GetVariable(1), 8);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
}

}  // namespace
}  // namespace quill
