/*
 * Checks script commands that switch engine flags, hold the script or open a question box, then
 * the text speed ids and the automatic page advance. The command tests build a ScriptGame from
 * script text, run it for a counted number of passes and read back the engine's state or the
 * recorded message boxes. The pass counts matter, since a pass takes one script line unless
 * something holds it. The last two tests run no passes and call the message window directly.
 */
#include <gtest/gtest.h>

#include "resources/engine_strings.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

// Without this loop a script would run off its end and start again at its first line, repeating
// its commands and their boxes.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

TEST(ExecutiveFlags, FlagCommandsSetAndClearTheirFlags) {
  test::ScriptGame game({{0, std::string("ReadAllOn\nRightClickOff\nNoMoreChoices\n") +
                                 "#120\n@mid\nGotoLine @mid\n"}});
  game.Engine().setCommands.Playing().MarkPlaying();
  // Five passes reach the loop line and the sixth takes it a second time.
  game.Run(6);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.fastForward.ReadAll(), 1);
  EXPECT_EQ(e.readMarks.CurrentLineRead(), 1);
  EXPECT_EQ(e.menuScripts.RightClickOff(), 1);
  EXPECT_EQ(e.fastForward.NoMoreChoices(), 1);
  EXPECT_EQ(e.draw.RemembersErased(), 1);

  test::ScriptGame off({{0, std::string("ReadAllOn\nReadAllOff\nRightClickOff\nRightClickOn\n") +
                                "#103\n#104\n#121\n" + kHalt}});
  off.Engine().setCommands.Playing().MarkPlaying();
  off.Engine().draw.MarkDisplayChanged();  // holds the sets' tick, which finds no set playing
  off.Run(10);
  EXPECT_EQ(off.Engine().fastForward.ReadAll(), 0);
  EXPECT_EQ(off.Engine().menuScripts.RightClickOff(), 0);
  EXPECT_EQ(off.Engine().setCommands.Playing().SetsPlaying(), 1);  // suspended, then resumed
  EXPECT_EQ(off.Engine().draw.RemembersErased(), 0);
}

TEST(ExecutiveFlags, WaitHoldsTheScriptUntilItsTimeIsUsedUp) {
  test::ScriptGame game({{0, std::string("Wait 25\nSetVar $1 1\n") + kHalt}});
  game.Run(1);
  EXPECT_TRUE(game.Engine().wait.Active());
  // Each pass sleeps 1 ms while it waits; give it 10 ms more per pass.
  for (int i = 0; i < 2; ++i)
    game.game.Step(10);
  EXPECT_EQ(game.Engine().GetVariable(1), 0);
  // Two passes of 10 ms plus 1 ms of sleep make 22, short of 25; this third one goes past it.
  game.game.Step(10);
  game.Run(2);
  EXPECT_FALSE(game.Engine().wait.Active());
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
}

TEST(ExecutiveFlags, FrameWaitPacesFromThePreviousFrameWait) {
  test::ScriptGame game(
      {{0, std::string("FrameWait 0\nFrameWait 30\nFrameWait -5\nSetVar $1 1\n") + kHalt}});
  HeadlessClock& clock = game.game.Platform().clock;
  clock.Advance(100);
  game.Run(1);  // long after the last one: returns at once
  const std::uint32_t afterFirst = clock.TickCount();
  game.Run(1);
  // Strictly more than 30: the wait is not over when exactly 30 ms have gone by.
  EXPECT_GT(clock.TickCount() - afterFirst, 30u);
  game.Run(3);  // a negative time waits for nothing more than the next tick
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
}

TEST(ExecutiveFlags, SkipToChoiceAsksUnlessNoChoiceFollows) {
  test::ScriptGame none({{0, std::string("NoMoreChoices\nSkipToChoice\n") + kHalt}});
  none.Run(3);
  ASSERT_EQ(none.Boxes().size(), 1u);
  EXPECT_EQ(none.Boxes()[0].text, resources::kNoMoreChoicesText);
  // No MB_YESNO here: the box only informs, so no answer is queued for it.
  EXPECT_EQ(none.Boxes()[0].style, MB_ICONQUESTION);
  EXPECT_EQ(none.Engine().fastForward.SkipToChoice(), 0);

  for (int answer : {IDNO, IDYES}) {
    // A fresh game for each answer, so that flags set by one cannot show up in the other.
    test::ScriptGame game({{0, std::string("SkipToChoice\n") + kHalt}});
    game.game.Platform().messageBox.QueueAnswer(answer);
    game.Run(2);
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_EQ(game.Boxes()[0].text, resources::kSkipToChoiceQuestion);
    EXPECT_EQ(game.Boxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    // Yes turns on read-all together with the skip; No leaves both at 0.
    EXPECT_EQ(game.Engine().fastForward.SkipToChoice(), answer == IDYES ? 1 : 0);
    EXPECT_EQ(game.Engine().fastForward.ReadAll(), answer == IDYES ? 1 : 0);
  }
}

TEST(ExecutiveFlags, QuitAsksTheExitQuestion) {
  test::ScriptGame game({{0, std::string("Quit\n") + kHalt}});
  game.game.Platform().messageBox.QueueAnswer(IDYES);
  game.Run(4);
  EXPECT_TRUE(game.game.ended);
  ASSERT_EQ(game.Boxes().size(), 1u);
  EXPECT_EQ(game.Boxes()[0].text, resources::kConfirmExitText);
}

TEST(ExecutiveFlags, TextSpeedMenuIdsOfTheSavedSettings) {
  test::ScriptGame game({{0, kHalt}});
  MainExecutive& e = game.Engine();
  struct Case {
    int id, speed, instant;
  };
  // Each id starts from a speed of 77 and instant text on, so that a value left unchanged is
  // told from one set to 0; other ids change nothing.
  const Case cases[] = {
      {32776, 50, 0}, {32777, 10, 0}, {32779, 0, 1}, {32781, 0, 0}, {32778, 77, 1}, {12345, 77, 1},
  };
  for (const Case& c : cases) {
    // The order matters: this id also sets the speed to 0, so 77 has to be stored after it.
    // Storing the speed leaves instant text on, as the ids that change nothing show by ending at
    // 77 and 1.
    e.textWin.ApplyTextSpeedMenuId(32779);  // instant text
    e.textWin.TakeSavedTextSpeed(77, 77);
    e.textWin.ApplyTextSpeedMenuId(c.id);
    EXPECT_EQ(e.textWin.Speed().ms, c.speed) << c.id;
    EXPECT_EQ(e.textWin.Speed().chosenMs, c.speed) << c.id;
    EXPECT_EQ(e.textWin.Speed().instant, c.instant) << c.id;
  }
}

TEST(ExecutiveFlags, AutoModeAdvancesAfterTheWaitOfTheNewCharacters) {
  test::ScriptGame game({{0, kHalt}});
  CTextWin& w = game.Engine().textWin;
  w.AutoAdvance().SetFlag(1);
  w.AutoAdvance().SetWaitPerChar(100);
  w.SetPageText(std::string(40, 'x'));  // 20 two-byte characters
  w.HoldForPick();
  // 20 characters at 100 ms each give 2000 ms, and the time must exceed that: 2000 is not enough,
  // 2001 is.
  EXPECT_FALSE(w.AutoModeAdvances(2000, false));
  EXPECT_TRUE(w.AutoModeAdvances(1, false));
  EXPECT_EQ(w.AutoAdvance().Counted(), 0);
  EXPECT_EQ(w.AutoWaitMs(), 0);  // the 20 characters so far are counted
  // One more two-byte character, so only 100 ms are due now.
  w.SetPageText(std::string(42, 'x'));
  EXPECT_FALSE(w.AutoModeAdvances(5000, true));  // a voice still playing holds the page
  // No time is added here: the 5000 ms that passed during the voice were counted and already
  // exceed the 100.
  EXPECT_TRUE(w.AutoModeAdvances(0, false));
  w.AutoAdvance().SetFlag(0);
  EXPECT_FALSE(w.AutoModeAdvances(5000, false));
}

}  // namespace
}  // namespace quill
