/*
 * Runs small scripts up to an open popup, then takes the popup away with Suspend and brings it
 * back with Restore. Suspend closes the list and empties its texts, and Restore rebuilds them and
 * names the mode to return to. A parked popup can be restored once, or dropped with Discard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

// Loops on its own label, so the script never runs off its end.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// A 24-point window text with the popup's 48 × 48 frame.
test::ScriptGameOptions Options() {
  test::ScriptGameOptions o;
  o.keys = {{"F:", 24},  {"N:", 1},     {"X:", 0},    {"Y:", 6},  {"AL:", 100},
            {"AT:", 20}, {"AR:", 1180}, {"AB:", 710}, {"M:", 20}, {"P:", 1}};
  o.pictures = {{0, test::AlphaPicture(4, 4, 0, 0, 0)}, {1, test::AlphaPicture(48, 48, 0, 200, 0)}};
  return o;
}

// The window shown with a popup of the items, shown by `show`, waiting for a pick.
struct PopupGame {
  PopupGame(const std::string& items, const std::string& show)
      : g({{0,
            std::string("MsgWindowShow\nBeginPopupList 100 50 0\n") + items + show + "\n" + kHalt}},
          Options()) {
    // Stops at the first step in choice mode. After 200 steps it gives up without failing, so each
    // test asserts for itself that a popup is open.
    for (int i = 0; i < 200 && g.Engine().Mode() != ModeChoice; ++i)
      g.game.Step(16);
  }
  test::ScriptGame g;
};

TEST(ChoiceWindowParking, AParkedPopupComesBackOnItsPictureWaitingForAPick) {
  PopupGame p("BeginPopupChoice 10\n? 一\nBeginPopupChoice 20\n? 二\n", "ShowPopup $1 1");
  MainExecutive& e = p.g.Engine();
  ASSERT_TRUE(e.choiceList.ShowsPicture());

  // True means something was open and is now parked; the second call below finds nothing and
  // returns false.
  EXPECT_TRUE(e.choiceParking.Suspend());
  EXPECT_FALSE(e.choiceList.IsOpen());
  EXPECT_FALSE(e.choiceList.ShowsPicture());  // the sprite went with the picture
  EXPECT_FALSE(e.textWin.WaitsForClick());
  EXPECT_TRUE(e.textWin.Choices().popupWin.Texts().empty());
  EXPECT_FALSE(e.choiceParking.Suspend());  // nothing is open any more

  // The returned mode tells the caller what to resume.
  EXPECT_EQ(e.choiceParking.Restore(), std::optional<ExecutiveMode>(ModeChoice));
  EXPECT_TRUE(e.choiceList.IsOpen());
  EXPECT_TRUE(e.choiceList.ShowsPicture());
  EXPECT_TRUE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.textWin.Choices().popupWin.Texts().size(), 2u);
  EXPECT_EQ(e.textWin.Choices().highlight.Index(), 1);
  EXPECT_EQ(e.choiceParking.Restore(), std::nullopt);  // shown once only
}

TEST(ChoiceWindowParking, DiscardedWindowsDoNotComeBack) {
  PopupGame p("BeginPopupChoice 10\n? 一\n", "ShowPopup $1 -1");
  MainExecutive& e = p.g.Engine();
  ASSERT_TRUE(e.choiceParking.Suspend());
  // Discard comes between the two calls: Restore then answers as if nothing had been parked, and
  // the list stays closed.
  e.choiceParking.Discard();
  EXPECT_EQ(e.choiceParking.Restore(), std::nullopt);
  EXPECT_FALSE(e.choiceList.IsOpen());
}

}  // namespace
}  // namespace quill
