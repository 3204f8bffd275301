/*
 * Runs transition commands from a script in a headless game and watches one pixel, (110, 110), in
 * the middle of a 20 × 20 square. Red 0x40 there means the square shows, 0xFF the white
 * background. The first pass lets the script start the transition, which puts the old screen back;
 * later passes draw its steps while the script waits. The same fixture can place the square as a
 * sprite, as a message window button or as a map button, so the tests also cover staged changes,
 * fast-forwards and input arriving in the middle of a transition.
 */
#include <gtest/gtest.h>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "shell/input_reactions.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Green and blue are 0, so the red channel alone tells the pictures apart: 0x10 for picture 0,
// 0x40 for picture 1, 0xFF for the background.
kit::Bytes Square(std::uint8_t red) {
  return test::OpaquePicture(20, 20, red, 0, 0);
}

// A game whose picture 1 is a 20 × 20 square (red 0x40) on the screen at (100, 100) when it
// starts; otherwise the message window (kBar) or map 0 (kMap) has one button showing picture 1
// there.
enum class Holder { kSprite, kBar, kMap };

struct TransitionGame {
  explicit TransitionGame(const std::string& script, Holder holder = Holder::kSprite) {
    const bool asBar = holder == Holder::kBar;
    test::KitGame kit;
    kit.scripts[0] = script;
    kit.system.keys.push_back({"NV:", 10});
    kit.archives.Add('b', 0, Square(0x10));
    kit.archives.Add('b', 1, Square(0x40));
    std::string error;
    std::vector<std::uint8_t> set;
    EXPECT_TRUE(kit::WriteAnimationSet("pictures 0 1\nplacement 100 100 3 0\n", set, error))
        << error;
    kit.archives.Add('f', 0, std::move(set));
    if (holder != Holder::kSprite) {
      std::vector<std::uint8_t> map;
      // The button's area is exactly that of the square, so a click at (110, 110) hits it. Its
      // value 7 is what the map test later finds in variable 2.
      EXPECT_TRUE(
          kit::WriteClickableMap("button 0 100 100 120 120\nnormal 1 0\nvalue 7\n", map, error))
          << error;
      // The same map record serves both holders: inside the system definitions for the message
      // window, or as entry 0 of 'e', which OpenMap 0 opens.
      if (asBar) {
        kit.system.keys.push_back({"T:", CTextWin::kButtonBarWindow});
        kit.system.sectionA = map;
      } else {
        kit.archives.Add('e', 0, std::move(map));
      }
    }
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
    if (holder == Holder::kSprite) {
      // Added as settled, not as appearing, so the square belongs to the old screen and the next
      // transition takes it away. RedrawAll puts it in the back buffer before the script has run a
      // line.
      Engine().draw.AddSprite(Engine().lzw, 1, 100, 100, 1, -1, 1, kStageSettled, -1);
      Engine().draw.RedrawAll();
    }
  }
  MainExecutive& Engine() { return game->Engine(); }
  int Red(int x, int y) {
    const CDraw& d = Engine().draw;
    // Rows are stored from the bottom and pixels as blue, green, red, so y is flipped and 2 added.
    // On a 1280 × 720 screen (110, 110) lies in row 609, at byte (609 × 1280 + 110) × 3 + 2.
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + 2];
  }
  // Passes ms apart until the transition has ended; the passes run.
  int RunTransition(std::uint32_t ms) {
    // With no transition running the result is 0, which the bar test relies on for code 0. One
    // that never ends gives 1000 and fails the caller's count instead of hanging.
    int passes = 0;
    while (Engine().draw.TransitionRunning() && passes < 1000) {
      game->Step(ms);
      ++passes;
    }
    return passes;
  }
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

// Follows the command under test: variable 1 stays 0 while the script is held and becomes 5 when
// it goes on.
constexpr const char* kAfter = "SetVar $1 5\n@halt\nGotoLine @halt\n";

TEST(ScreenTransition, TheTickHoldsTheScriptUntilTheTransitionEnds) {
  TransitionGame g(std::string("Transition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  EXPECT_EQ(g.Red(110, 110), 0x40);  // the old screen is put back until the steps draw
  // Transition 1 has eight steps 50 ms apart, so a pass of exactly that length draws one step.
  EXPECT_EQ(g.RunTransition(50), 8);
  // The pass that draws the last step does not go on with the script; the next one does.
  EXPECT_EQ(e.GetVariable(1), 0);
  EXPECT_EQ(g.Red(110, 110), 0xFF);  // every sprite left with the transition
  g.game->Step(1);
  EXPECT_EQ(e.GetVariable(1), 5);
}

TEST(ScreenTransition, CodesWithoutStepsCompleteAtOnceAndNoTransitionLeavesTheChangeStaged) {
  struct Case {
    int code;
    int red;
    int changed;
  };
  // 2000 needs its focus from the timed-zoom command; 1000 names no rule picture.
  const Case cases[] = {{0, 0xFF, 0},    {77, 0xFF, 0},   {-3, 0xFF, 0},  {12000, 0xFF, 0},
                        {2000, 0xFF, 0}, {1000, 0xFF, 0}, {9999, 0x40, 1}};
  // Red 0xFF means the sprite left at once. Code 9999 instead keeps the old screen and leaves
  // DisplayChanged at 1, for a later transition to reveal. The script goes on in either case.
  for (const Case& c : cases) {
    TransitionGame g("Transition " + std::to_string(c.code) + "\n" + kAfter);
    MainExecutive& e = g.Engine();
    g.game->Step(1);
    EXPECT_FALSE(e.draw.TransitionRunning()) << c.code;
    EXPECT_EQ(g.Red(110, 110), c.red) << c.code;
    EXPECT_EQ(e.draw.DisplayChanged(), c.changed) << c.code;
    g.game->Step(1);
    EXPECT_EQ(e.GetVariable(1), 5) << c.code;
  }
}

TEST(ScreenTransition, ApplyTransitionRunsWhatWasStagedAndReadsNothingOtherwise) {
  TransitionGame g(std::string("Transition 9999\nApplyTransition 3\nApplyTransition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  // The steps come from the code given to ApplyTransition, not from the 9999 that staged the
  // change.
  EXPECT_EQ(e.draw.Transition().transitionCode, 3);
  g.RunTransition(50);
  EXPECT_EQ(g.Red(110, 110), 0xFF);
  // Nothing is staged now: the second one starts nothing.
  g.game->Step(1);
  EXPECT_FALSE(e.draw.TransitionRunning());
  g.game->Step(1);
  EXPECT_EQ(e.GetVariable(1), 5);
}

TEST(ScreenTransition, ApplyTransitionWithNoCodeShowsTheStagedChangeAtOnce) {
  TransitionGame g(std::string("Transition 9999\nApplyTransition 9999\n") + kAfter);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  g.game->Step(1);
  EXPECT_FALSE(e.draw.TransitionRunning());
  // For Transition 9999 means to stage the change; for ApplyTransition it means to show what is
  // already staged, without steps.
  EXPECT_EQ(g.Red(110, 110), 0xFF);
  g.game->Step(1);
  EXPECT_EQ(e.GetVariable(1), 5);
}

TEST(ScreenTransition, AClickDuringATransitionOnlyEndsSkipMode) {
  TransitionGame g(std::string("Transition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  // Both kinds of skipping are switched on after the transition has started, so it is already
  // running normally when the click arrives. The click has to clear both.
  e.fastForward.StartSkipMode();
  e.textWin.SetSkip(1);
  EXPECT_EQ(InputReactions(e).OnClickAdvance(-9999, -9999), 0);
  EXPECT_EQ(e.fastForward.SkipMode(), 0);
  EXPECT_FALSE(e.textWin.Skipping());
  EXPECT_TRUE(e.draw.TransitionRunning());
  // Still at step 0: the click neither advanced the transition nor completed it.
  EXPECT_EQ(e.draw.Transition().stepIndex, 0);
}

TEST(ScreenTransition, AFastForwardCancelsTheTransitionWithoutDrawingItsEnd) {
  TransitionGame g(std::string("Transition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  e.fastForward.StartToUnread();
  g.game->Step(50);
  EXPECT_FALSE(e.draw.TransitionRunning());
  // The change no longer counts as pending although the new screen was never drawn, so the old
  // snapshot is what remains visible.
  EXPECT_EQ(e.draw.DisplayChanged(), 0);
  EXPECT_EQ(g.Red(110, 110), 0x40);
}

TEST(ScreenTransition, AFastForwardStartsNoTransitionAndItsEndShowsTheChange) {
  TransitionGame g(std::string("Transition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  // Started before the script's first pass, unlike in the test above, so the Transition line
  // itself already meets the fast-forward.
  e.fastForward.StartToUnread();
  g.game->Step(1);
  EXPECT_FALSE(e.draw.TransitionRunning());
  EXPECT_EQ(g.Red(110, 110), 0x40);
  // Ending the fast-forward draws the screen as it now stands, without the sprite, and starts no
  // transition for it.
  e.pageFlow.EndFastForward();
  EXPECT_EQ(g.Red(110, 110), 0xFF);
  EXPECT_FALSE(e.draw.TransitionRunning());
}

TEST(ScreenTransition, AStagedBarAppearsWithItsTransition) {
  struct Case {
    int code;
    int passes;
  };
  const Case cases[] = {{0, 0}, {1, 8}, {13, 19}};
  for (const Case& c : cases) {
    TransitionGame g("MsgWindowShow " + std::to_string(c.code) + "\n" + kAfter, Holder::kBar);
    MainExecutive& e = g.Engine();
    g.game->Step(1);
    // The window counts as shown from the first pass, even while its pixels still wait for the
    // steps.
    EXPECT_TRUE(e.textWin.Shown());
    EXPECT_EQ(g.Red(110, 110), c.passes == 0 ? 0x40 : 0xFF) << c.code;
    // A pass draws one step at most: 200 ms is four intervals of transition 1, yet it still takes
    // eight passes.
    EXPECT_EQ(g.RunTransition(200), c.passes) << c.code;
    EXPECT_EQ(g.Red(110, 110), 0x40) << c.code;
  }
}

TEST(ScreenTransition, AHiddenBarLeavesWithItsTransition) {
  TransitionGame g(std::string("MsgWindowShow 0\nMsgWindowHide 3\n") + kAfter, Holder::kBar);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  // Code 0 has no steps, so the bar is fully on screen before the hide command runs and the next
  // transition has something to remove.
  ASSERT_EQ(g.Red(110, 110), 0x40);
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  EXPECT_EQ(g.Red(110, 110), 0x40);
  EXPECT_EQ(g.RunTransition(50), 8);
  EXPECT_EQ(g.Red(110, 110), 0xFF);
  EXPECT_FALSE(e.textWin.Shown());
}

TEST(ScreenTransition, AMapOpenedWithATransitionTakesNoPickUntilItHasAppeared) {
  TransitionGame g(std::string("OpenMap 0 $2 1\n") + kAfter, Holder::kMap);
  MainExecutive& e = g.Engine();
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  EXPECT_EQ(e.Mode(), ModeChoice);
  // The game is already in choice mode, so the mode alone does not keep these inputs out. All
  // three have to be ignored while the map is still appearing, leaving it open with no button
  // hovered.
  InputReactions(e).OnChoiceClick(110, 110);
  InputReactions(e).OnChoiceKey(0);
  InputReactions(e).OnMouseMove(110, 110);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 1);
  EXPECT_EQ(e.clickableMaps.ActiveMap()->HoveredButton(), -1);
  EXPECT_EQ(g.RunTransition(50), 8);
  EXPECT_EQ(g.Red(110, 110), 0x40);
  // The same click as before now counts: it stores the button's 7 in variable 2 and closes the
  // map.
  InputReactions(e).OnChoiceClick(110, 110);
  EXPECT_EQ(e.GetVariable(2), 7);
  EXPECT_EQ(e.clickableMaps.MapOpen(), 0);
}

TEST(ScreenTransition, ARightClickCallsNoMenuScriptDuringATransition) {
  TransitionGame g(std::string("Transition 1\n") + kAfter);
  MainExecutive& e = g.Engine();
  // The current wheel-up script is handed back as the second argument, so the first is the one
  // that changes.
  e.menuScripts.SetScripts(3, e.menuScripts.WheelUpScript());
  g.game->Step(1);
  ASSERT_TRUE(e.draw.TransitionRunning());
  InputReactions(e).OnRightClick();
  // The script position is still in script 0 and no call is open, so the right click entered no
  // other script.
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
}

}  // namespace
}  // namespace quill
