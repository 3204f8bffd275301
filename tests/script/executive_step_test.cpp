#include <gtest/gtest.h>

#include <string>

#include "kit/script_assembler.h"
#include "quill/build_settings.h"
#include "resources/engine_strings.h"
#include "script/number_references.h"
#include "script/opcode_table.h"
#include "support/script_game.h"

namespace quill {
namespace {

// Ends a script in a loop of its own, so that what ran before stays to be inspected.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

TEST(ExecutiveStep, StepsOneLinePerPass) {
  test::ScriptGame game(
      {{0, std::string("SetVar $1 5\nAddVar $1 $1 2\nMulVar $1 $1 3\n") + kHalt}});
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  game.Run(1);
  EXPECT_EQ(e.GetVariable(1), 5);
  game.Run(1);
  EXPECT_EQ(e.GetVariable(1), 7);
  game.Run(1);
  EXPECT_EQ(e.GetVariable(1), 21);
  EXPECT_EQ(e.cursor.Lines().lineIndex, 3);
  game.Run(10);
  EXPECT_EQ(e.GetVariable(1), 21);
}

TEST(ExecutiveStep, UnknownAndUnusedOpcodesDoNothing) {
  test::ScriptGame game({{0, std::string("#38\n#78 1\n#88\n#89\n#150 1 2\n#9998\n#10000\n#-5\n"
                                         "SetVar $1 1\n") +
                                 kHalt}});
  game.Run(9);
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
  EXPECT_EQ(game.Engine().startup.Running(), 1);
}

TEST(ExecutiveStep, EveryCommandOfTheTableHasABody) {
  // GotoScript (0) and EndIf (10) run inline; 38, 78, 88 and 89 are no commands.
  for (std::int32_t op = 1; op < 150; ++op) {
    if (op == 10 || op == 38 || op == 78 || op == 88 || op == 89)
      continue;
    EXPECT_NE(FindCommandHandler(op), nullptr) << op;
  }
  EXPECT_NE(FindCommandHandler(9999), nullptr);
}

TEST(ExecutiveStep, AWrongOperandKindStopsTheEngineWithOneErrorBox) {
  test::ScriptGame game({{0, "SetVar $1 1\n#3 5 5\nSetVar $1 2\n"}});
  game.Run(5);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.startup.Running(), 0);
  EXPECT_EQ(e.GetVariable(1), 1);
  ASSERT_EQ(game.Boxes().size(), 1u);
  EXPECT_EQ(game.Boxes()[0].text, " file 0, line 2");
  EXPECT_EQ(game.Boxes()[0].caption, resources::kErrorCaption);
  // The window still closes.
  game.game.Platform().messageBox.QueueAnswer(platform::IDYES);
  game.game.Platform().window.PostMessage({platform::WM_CLOSE, 0, 0});
  game.Run(3);
  EXPECT_TRUE(game.game.ended);
}

TEST(ExecutiveStep, ArrayOperandErrorsCarryTheirPrefix) {
  struct Case {
    const char* line;
    std::string text;
  };
  const Case cases[] = {
      {"#124 1 \"x\" 2", std::string(resources::kArraySetIndexError) + " file 0, line 1"},
      {"#124 1 2 \"x\"", std::string(resources::kArraySetValueError) + " file 0, line 1"},
      {"#125 1 \"x\" $1", std::string(resources::kArrayGetIndexError) + " file 0, line 1"},
      {"#125 $1 1 $1", " file 0, line 1"},
  };
  for (const Case& c : cases) {
    test::ScriptGame game({{0, c.line}});
    game.Run(1);
    ASSERT_EQ(game.Boxes().size(), 1u) << c.line;
    EXPECT_EQ(game.Boxes()[0].text, c.text);
  }
}

TEST(ExecutiveStep, GotoScriptStartsTheOtherScriptAtItsFirstLine) {
  test::ScriptGame game({{0, "AddVar $1 $1 1\nGotoScript 0\nGotoScript 4\nSetVar $9 1\n"},
                         {4, std::string("SetVar $2 1\n") + kHalt}});
  game.Run(4);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(1), 1);  // GotoScript to the current script did nothing
  EXPECT_EQ(e.cursor.ScriptNumber(), 4);
  EXPECT_EQ(e.cursor.PreviousScript(), 0);
  EXPECT_EQ(e.GetVariable(2), 1);
  EXPECT_EQ(e.GetVariable(9), 0);
  // A missing script is not taken.
  test::ScriptGame missing({{0, std::string("GotoScript 7\nSetVar $1 3\n") + kHalt}});
  missing.Run(2);
  EXPECT_EQ(missing.Engine().cursor.ScriptNumber(), 0);
  EXPECT_EQ(missing.Engine().GetVariable(1), 3);
}

TEST(ExecutiveStep, AScriptThatEndsWithoutACallerRestartsScriptZero) {
  test::ScriptGame game({{0, "AddVar $1 $1 1\nDeclareLocal 1\n"}});
  MainExecutive& e = game.Engine();
  game.Run(2);
  EXPECT_EQ(e.variables.LocalCount(), 1);
  game.Run(1);  // the end: line 0 again, locals emptied
  EXPECT_EQ(e.GetVariable(1), 2);
  EXPECT_EQ(e.variables.LocalCount(), 0);
  EXPECT_TRUE(e.variables.LocalBank().empty());
}

// Variable numbers with 20 game and 10 global variables: the first local is 31.
constexpr const char* kCaller = R"(DeclareLocal 1
SetVar $31 7
CallScript 5
SetVar $1 $31
CallScript 6
SetVar $2 $31
CallScript 7
SetVar $8 $31
@halt
GotoLine @halt
)";

TEST(ExecutiveStep, CallsAndReturnsKeepTheCallersLocals) {
  test::ScriptGame game({{0, kCaller},
                         {5, "DeclareLocal 1\nSetVar $31 99\nSetVar $3 $31\nReturn\n"},
                         // Runs off its end: returns like a return command.
                         {6, "SetVar $4 $31\nDeclareLocal 1\nSetVar $31 55\nSetVar $5 $31\n"},
                         // A call on the last line: both frames unwind at the end.
                         {7, "SetVar $6 1\nCallScript 8\n"},
                         {8, "SetVar $7 $31\n"}});
  MainExecutive& e = game.Engine();
  game.Run(3);
  EXPECT_EQ(e.cursor.ScriptNumber(), 5);
  EXPECT_EQ(e.cursor.Calls().size(), 1u);
  EXPECT_EQ(e.cursor.CallCounter(), 1);
  EXPECT_EQ(e.variables.LocalCount(), 0);
  game.Run(40);
  EXPECT_EQ(e.GetVariable(3), 99);
  EXPECT_EQ(e.GetVariable(1), 7);
  EXPECT_EQ(e.GetVariable(4), 0);  // a callee starts without locals
  EXPECT_EQ(e.GetVariable(5), 55);
  EXPECT_EQ(e.GetVariable(2), 7);
  EXPECT_EQ(e.GetVariable(6), 1);
  EXPECT_EQ(e.GetVariable(7), 0);
  EXPECT_EQ(e.GetVariable(8), 7);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_EQ(e.cursor.CallCounter(), 0);
  EXPECT_EQ(e.variables.LocalCount(), 1);
  EXPECT_EQ(e.GetVariable(31), 7);
}

TEST(ExecutiveStep, ACommandLineStartScriptReturnsToScriptZero) {
  test::ScriptGameOptions options;
  options.commandLine = "9";
  test::ScriptGame game({{0, std::string("SetVar $2 1\n") + kHalt}, {9, "SetVar $1 1\n"}}, options);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.cursor.ScriptNumber(), 9);
  ASSERT_EQ(e.cursor.Calls().size(), 1u);
  EXPECT_EQ(e.cursor.Calls()[0].script, 0);
  EXPECT_EQ(e.cursor.Calls()[0].line, 0);
  EXPECT_EQ(e.cursor.CallCounter(), 1);
  game.Run(4);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.GetVariable(2), 1);
  EXPECT_EQ(e.cursor.ScriptNumber(), 0);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_EQ(e.cursor.CallCounter(), 0);

  // A start script no entry carries leaves script 0 running with nothing to return to.
  options.commandLine = "8";
  testing::internal::CaptureStderr();
  test::ScriptGame missing({{0, std::string("SetVar $2 1\n") + kHalt}, {9, "SetVar $1 1\n"}},
                           options);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quill: there is no script 8; the game starts at script 0\n");
  EXPECT_EQ(missing.Engine().cursor.ScriptNumber(), 0);
  EXPECT_TRUE(missing.Engine().cursor.Calls().empty());
  EXPECT_EQ(missing.Engine().cursor.CallCounter(), 0);
}

TEST(ExecutiveStep, ReadMarksArePerLineAndPerScript) {
  test::ScriptGame game(
      {{0, "SetVar $1 1\nCallScript 100\nSetVar $1 2\n"}, {100, "SetVar $2 1\n"}});
  MainExecutive& e = game.Engine();
  ASSERT_EQ(e.readMarks.All().size(), 2u);  // one per script entry, by number
  game.Run(1);
  EXPECT_EQ(e.readMarks.CurrentLineRead(), 0);
  game.Run(3);
  const ReadFlagMap expected0 = {{1, 1}, {2, 1}, {3, 1}};
  EXPECT_EQ(e.readMarks.All().at(0), expected0);
  const ReadFlagMap expected100 = {{1, 1}};
  EXPECT_EQ(e.readMarks.All().at(100), expected100);
  // The second time round the lines are known as read.
  game.Run(1);
  EXPECT_EQ(e.readMarks.CurrentLineRead(), 1);
  EXPECT_EQ(e.readMarks.NextLineRead(), 1);
  // Lines of a menu script entered with a snapshot never count as read.
  e.menuScripts.NoteSnapshot();
  game.Run(1);
  EXPECT_EQ(e.readMarks.NextLineRead(), 0);
  EXPECT_EQ(e.readMarks.Mark(0, 2), 0);
  e.menuScripts.ForgetSnapshot();
  e.fastForward.SetReadAll(1);
  e.readMarks.Create({0});  // a script whose entry has no marks: read 0, nothing written
  game.Run(1);
  EXPECT_EQ(e.readMarks.CurrentLineRead(), 1);
  EXPECT_EQ(e.readMarks.All().count(100), 0u);
}

TEST(ExecutiveStep, ALineIsConsumedEvenWhenItsOperandsAreLeftUnread) {
  // While a fast-forward runs, lines are consumed by the dispatch; a command that leaves
  // operands unread must not come back as a stray text line.
  test::ScriptGame game({{0, std::string("MsgWindowShow 5\nSetVar $1 1\n") + kHalt}});
  MainExecutive& e = game.Engine();
  e.fastForward.StartToChoice();
  game.Run(2);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.cursor.Lines().lineIndex, 2);
}

// The clear text of a stored message line: drawn characters' second bytes take the key plus
// the text key term, number references and ruby parts the key alone.
std::string ClearLine(const ScriptLine& line) {
  const auto k = static_cast<std::uint8_t>(line.key);
  const auto k2 = static_cast<std::uint8_t>(k + build::kTextKeyTerm);
  std::string out;
  for (int i = 1; i + 1 < line.length; i += 2) {
    out += static_cast<char>(line.text[static_cast<std::size_t>(i)] ^ k);
    out += static_cast<char>(line.text[static_cast<std::size_t>(i + 1)] ^ k2);
  }
  return out;
}

TEST(ExecutiveStep, NumberReferencesExpandToFullWidthDigits) {
  struct Case {
    int value;
    const char* expected;  // Shift-JIS
    int growth;
  };
  const Case cases[] = {
      {12, "\x82\xA0\x82P\x82Q\x82\xA2", 2},        // あ１２い
      {5, "\x82\xA0\x82T\x82\xA2", 0},              // あ５い
      {-30, "\x82\xA0\x81|\x82R\x82O\x82\xA2", 4},  // あ－３０い
  };
  for (const Case& c : cases) {
    test::ScriptGame game({{0, std::string("> あ{n3}い\n") + kHalt}});
    MainExecutive& e = game.Engine();
    e.variables.SetNumberSlot(3, c.value);
    const ScriptLine stored = e.cursor.Lines().CurrentLine();
    ScriptLine line = stored;
    ExpandNumberReferences(line, e.variables);
    EXPECT_EQ(line.length, stored.length + c.growth);
    EXPECT_EQ(line.key, stored.key + c.growth);
    EXPECT_EQ(ClearLine(line), c.expected);
  }
}

TEST(ExecutiveStep, NumberExpansionKeepsRubyGroupsAndStaysInsideTheLine) {
  test::ScriptGame game(
      {{0, std::string("> {かん|漢}{n1}{n2}\n> ") + std::string(500, 'x') + "{n1}{n1}\n" + kHalt}});
  MainExecutive& e = game.Engine();
  e.variables.SetNumberSlot(1, 7);
  e.variables.SetNumberSlot(2, 1234567890);
  ScriptLine line = e.cursor.Lines().CurrentLine();
  ExpandNumberReferences(line, e.variables);
  const auto k = static_cast<std::uint8_t>(line.key);
  // Ruby marker, counts and ruby characters take the key alone.
  EXPECT_EQ(line.text[1] ^ k, 0xFF);
  EXPECT_EQ(line.text[3] ^ k, 2);
  EXPECT_EQ(line.length, 1 + 2 + 1 + 4 + 1 + 2 + 2 * 11);
  // A line that would outgrow its buffer is cut.
  e.variables.SetNumberSlot(1, -2147483647 - 1);
  e.cursor.Lines().NextLine();
  ScriptLine longLine = e.cursor.Lines().CurrentLine();
  ExpandNumberReferences(longLine, e.variables);
  EXPECT_LE(longLine.length, ScriptLine::kCapacity);
  EXPECT_EQ(longLine.length % 2, 1);
}

TEST(ExecutiveStep, ATextLineIsMarkedReadAndConsumed) {
  test::ScriptGame game({{0, std::string("> こんにちは\nSetVar $1 1\n") + kHalt}});
  game.Run(2);
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
  EXPECT_EQ(game.Engine().readMarks.Mark(0, 1), 1);
}

TEST(ExecutiveStep, WaitHoldsTheScriptForItsTime) {
  test::ScriptGame game({{0, std::string("Wait 25\nSetVar $1 1\n") + kHalt}});
  MainExecutive& e = game.Engine();
  game.game.Step(10);
  EXPECT_TRUE(e.wait.Active());
  game.game.Step(10);
  EXPECT_TRUE(e.wait.Active());
  game.game.Step(20);
  EXPECT_FALSE(e.wait.Active());
  EXPECT_EQ(e.GetVariable(1), 0);
  game.Run(1);
  EXPECT_EQ(e.GetVariable(1), 1);
}

TEST(ExecutiveStep, AShownMessageWindowTypesTheLineAndHoldsTheScript) {
  test::ScriptGame game({{0, std::string("> あいう\nSetVar $1 1\n") + kHalt}});
  MainExecutive& e = game.Engine();
  e.textWin.MarkShown();
  for (int i = 0; i < 20; ++i)
    game.game.Step(50);
  EXPECT_TRUE(e.textWin.WaitsForClick());
  EXPECT_EQ(e.GetVariable(1), 0);            // held by the click wait
  EXPECT_EQ(e.cursor.Lines().lineIndex, 2);  // the next line is fetched and held
  e.textWin.EndClickWait();
  game.Run(2);
  EXPECT_EQ(e.GetVariable(1), 1);
}

TEST(ExecutiveStep, AnInputWaitOrAnOpenMapHoldsTheScript) {
  test::ScriptGame game({{0, std::string("AddVar $1 $1 1\nAddVar $1 $1 1\n") + kHalt}});
  MainExecutive& e = game.Engine();
  e.inputJumps.Arm(0, 0, 0, 0);
  game.Run(3);
  EXPECT_EQ(e.GetVariable(1), 0);
  e.inputJumps.EndWait();
  e.clickableMaps.RestoreOpenMap(1, 0, nullptr);
  game.Run(3);
  EXPECT_EQ(e.GetVariable(1), 0);
  e.clickableMaps.RestoreOpenMap(0, 0, nullptr);
  game.Run(2);
  EXPECT_EQ(e.GetVariable(1), 2);
}

TEST(ExecutiveStep, AnEmptyScriptZeroIdles) {
  test::ScriptGame game({{0, ""}});
  game.Run(1);
  const std::uint64_t slept = game.game.Platform().clock.SleptMs();
  game.Run(5);
  EXPECT_EQ(game.Engine().startup.Running(), 1);
  // Each pass finds only the end line and gives up the processor.
  EXPECT_TRUE(game.Engine().cursor.Lines().CurrentLine().IsEndLine());
  EXPECT_GE(game.game.Platform().clock.SleptMs(), slept + 5);
}

}  // namespace
}  // namespace quill
