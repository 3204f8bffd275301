/*
 * Plays short scripts through the engine, then calls the text screen directly and checks what that
 * leaves in the window, the settings and the choice list. Both tests build their game from the
 * same options and end their script in the same halt loop. The list test lets the script open and
 * fill a list, then shows it by hand, so the state before and after that one call can be compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

// A 24-point window text with the popup's 48 × 48 frame and the select-pop's 200 × 30 rows.
test::ScriptGameOptions Options() {
  test::ScriptGameOptions o;
  o.keys = {{"F:", 24},    {"N:", 1},    {"X:", 0},  {"Y:", 6}, {"AL:", 100}, {"AT:", 20},
            {"AR:", 1180}, {"AB:", 710}, {"M:", 20}, {"P:", 1}, {"S:", 2},    {"US:", 3}};
  o.pictures = {{0, test::AlphaPicture(4, 4, 0, 0, 0)},
                {1, test::AlphaPicture(48, 48, 0, 200, 0)},
                {2, test::AlphaPicture(200, 30, 255, 0, 0)},
                {3, test::AlphaPicture(200, 30, 0, 0, 255)}};
  return o;
}

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

TEST(TextWindowScreen, SettingUpTheWindowHandsItsTextStyleToTheSettings) {
  test::ScriptGame g({{0, kHalt}}, Options());
  MainExecutive& e = g.Engine();
  g.Run(2);
  // Planted so that the match below can only come from InitWindow writing to the settings.
  e.playerSettings.SetTextStyleSetting(std::array{7, 7, 7});
  e.textScreen.InitWindow();
  // The window has no face 7: its own style (the default face) is what the settings now hold.
  EXPECT_FALSE(e.playerSettings.SameTextStyle(std::array{7, 7, 7}));
  EXPECT_TRUE(e.playerSettings.SameTextStyle(e.textWin.TextStyle()));
}

TEST(TextWindowScreen, AListWithItemsWaitsOnItsPictureAndAnEmptyOneIsClosed) {
  struct Case {
    const char* begin;
    const char* items;
    bool popup;
    bool shown;
  };
  const Case cases[] = {
      {"BeginPopupList 100 50 0", "BeginPopupChoice 10\n? 一\nBeginPopupChoice 20\n? 二\n", true,
       true},
      {"BeginPopupList 100 50 0", "", true, false},
      {"BeginSelectpopList 0 0 0", "BeginSelectpopChoice 10\n? 一\n", false, true},
      {"BeginSelectpopList 0 0 0", "", false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.begin) + (k.shown ? " with items" : " without items"));
    test::ScriptGame g({{0, std::string("MsgWindowShow\n") + k.begin + "\n" + k.items + kHalt}},
                       Options());
    // The longest source has six lines ahead of its halt loop, and the passes must get through
    // them before the list is shown.
    g.Run(12);
    MainExecutive& e = g.Engine();
    // Even a list without items is open here, so it is the show call below that closes it.
    ASSERT_TRUE(e.choiceList.IsOpen());
    const bool shown = k.popup ? e.textScreen.ShowPopupList(e.choiceList)
                               : e.textScreen.ShowSelectpopList(e.choiceList);
    EXPECT_EQ(shown, k.shown);
    EXPECT_EQ(e.choiceList.IsOpen(), k.shown);
    EXPECT_EQ(e.choiceList.ShowsPicture(), k.shown);
    // A shown list holds the page for a pick.
    EXPECT_EQ(e.textWin.WaitsForClick(), k.shown);
    if (k.shown) {
      // The popup source adds two choices, 10 and 20, and the select-pop source one.
      const std::size_t items = k.popup ? 2 : 1;
      EXPECT_EQ(e.textWin.Choices().choiceRegions.rects.size(), items);
      EXPECT_EQ(e.choiceList.Sprite().layer, e.draw.TopLayer());
    }
  }
}

}  // namespace
}  // namespace quill
