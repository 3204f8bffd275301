#include <gtest/gtest.h>

#include <string>

#include "platform/messages.h"
#include "support/script_game.h"

namespace quill {
namespace {

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

TEST(ControlFlow, IfCompareTakesTheBranchOfEachRelation) {
  struct Case {
    int a;
    const char* op;
    int b;
    bool holds;
  };
  const Case cases[] = {
      {1, "<", 2, true},  {2, "<", 2, false},
      {3, ">", 2, true},  {2, ">", 2, false},
      {2, "=", 2, true},  {1, "=", 2, false},
      {1, "!", 2, true},  {2, "!", 2, false},
      {2, "[", 2, true},  {3, "[", 2, false},
      {2, "]", 2, true},  {1, "]", 2, false},
      {-1, "<", 0, true}, {-2147483647 - 1, "<", 2147483647, true},
  };
  for (const Case& c : cases) {
    const std::string source =
        "SetVar $1 " + std::to_string(c.a) + "\nIfCompare $1 " + c.op + " " + std::to_string(c.b) +
        " 7\nSetVar $2 1\nElse 7\nSetVar $3 1\nEndIf 7\nSetVar $4 1\n" + kHalt;
    test::ScriptGame game({{0, source}});
    game.Run(8);
    MainExecutive& e = game.Engine();
    const std::string what = std::to_string(c.a) + c.op + std::to_string(c.b);
    EXPECT_EQ(e.GetVariable(2), c.holds ? 1 : 0) << what;
    EXPECT_EQ(e.GetVariable(3), c.holds ? 0 : 1) << what;
    EXPECT_EQ(e.GetVariable(4), 1) << what;
    EXPECT_EQ(e.cursor.IfDepth(), 0) << what;
  }
}

TEST(ControlFlow, OperandsComeFromTheirListsInOrder) {
  // Two variables, then two numbers with the label last.
  test::ScriptGame game({{0, std::string("SetVar $1 4\nSetVar $2 9\nIfCompare $2 > $1 3\n"
                                         "SetVar $5 1\nEndIf 3\nIfCompare 9 < 4 4\nSetVar $6 1\n"
                                         "EndIf 4\n") +
                                 kHalt}});
  game.Run(10);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(5), 1);
  EXPECT_EQ(e.GetVariable(6), 0);
  // A false If without an Else passes over its EndIf: the depth stays one higher.
  EXPECT_EQ(e.cursor.IfDepth(), 1);
}

TEST(ControlFlow, NestedConditionalsAndLoops) {
  // Counts 1 to 5 with a backward jump; a nested If counts the even numbers.
  const char* source = R"(SetVar $1 0
@loop
AddVar $1 $1 1
IfCompare $1 [ 5 10
DivVar $3 $1 2
MulVar $3 $3 2
IfCompare $3 = $1 11
AddVar $2 $2 1
Else 11
AddVar $4 $4 1
EndIf 11
GotoLine @loop
Else 10
GotoLine @done
EndIf 10
SetVar $9 1
@done
SetVar $5 1
@halt
GotoLine @halt
)";
  test::ScriptGame game({{0, source}});
  game.Run(200);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(1), 6);
  EXPECT_EQ(e.GetVariable(2), 2);  // 2 and 4
  EXPECT_EQ(e.GetVariable(4), 3);  // 1, 3 and 5
  EXPECT_EQ(e.GetVariable(9), 0);  // jumped forward over it
  EXPECT_EQ(e.GetVariable(5), 1);
}

TEST(ControlFlow, AnUnknownLabelEndsTheScript) {
  test::ScriptGame game({{0, "AddVar $1 $1 1\nIfCompare 1 = 2 99\nSetVar $2 1\nEndIf 98\n"}});
  game.Run(3);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(2), 0);
  game.Run(1);  // the script ended: line 0 of script 0 again
  EXPECT_EQ(e.GetVariable(1), 2);
}

TEST(ControlFlow, ConditionalErrorsStopTheEngine) {
  struct Case {
    const char* source;
    const char* text;
  };
  const Case cases[] = {
      {"SetVar $1 1\nElse 3\n", "err file 0, line 2"},
      {"#8 1 43 2 7\n", "err file 0, line 1"},  // 43 ('+') is no comparison
      {"#8 1 60\n", " file 0, line 1"},
  };
  for (const Case& c : cases) {
    test::ScriptGame game({{0, c.source}});
    game.Run(3);
    EXPECT_EQ(game.Engine().startup.Running(), 0) << c.source;
    ASSERT_EQ(game.Boxes().size(), 1u) << c.source;
    EXPECT_EQ(game.Boxes()[0].text, c.text);
  }
}

TEST(ControlFlow, IfExprEvaluatesItsConditionWithVariables) {
  struct Case {
    const char* expression;
    bool holds;
  };
  // Variable 9 is written V11 (octal).
  const Case cases[] = {
      {"if(V11==3)", true}, {"if(V11>3)", false}, {"if(V11*2==6&&1)", false},
      {"if(1&2)", true},    {"exit", false},      {"", true},
  };
  for (const Case& c : cases) {
    const std::string source = std::string("SetVar $9 3\nIfExpr \"") + c.expression +
                               "\" 5\nSetVar $2 1\nElse 5\nSetVar $3 1\nEndIf 5\n" + kHalt;
    test::ScriptGame game({{0, source}});
    game.Run(7);
    EXPECT_EQ(game.Engine().GetVariable(2), c.holds ? 1 : 0) << c.expression;
    EXPECT_EQ(game.Engine().GetVariable(3), c.holds ? 0 : 1) << c.expression;
    EXPECT_EQ(game.Engine().cursor.IfDepth(), 0) << c.expression;
  }
}

TEST(ControlFlow, GotoLineBounds) {
  struct Case {
    const char* target;
    int restarts;  // how often line 0 ran in the passes
  };
  // Lines: 0 count, 1 jump, 2 halt. The line count (3) ends the script, which restarts.
  const Case cases[] = {{"2", 1}, {"0", 3}, {"3", 3}, {"99", 3}, {"-1", 3}};
  for (const Case& c : cases) {
    const std::string source =
        std::string("AddVar $1 $1 1\nGotoLine ") + c.target + "\n@halt\nGotoLine @halt\n";
    test::ScriptGame game({{0, source}});
    game.Run(5);
    EXPECT_EQ(game.Engine().GetVariable(1), c.restarts) << c.target;
  }
}

TEST(ControlFlow, GotoScriptLineLoadsTheScriptAgain) {
  test::ScriptGame game({{0, "AddVar $1 $1 1\nSetVar $2 5\nGotoScriptLine 3 1\n"},
                         {3, std::string("SetVar $3 1\nSetVar $4 1\n") + kHalt}});
  game.Run(4);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.cursor.ScriptNumber(), 3);
  EXPECT_EQ(e.GetVariable(3), 0);
  EXPECT_EQ(e.GetVariable(4), 1);
}

// Line 0 loops until a jump; lines 1 to 4 each count themselves.
constexpr const char* kJumpTargets = R"(@wait
GotoLine @wait
AddVar $1 $1 1
AddVar $2 $2 1
AddVar $3 $3 1
AddVar $4 $4 1
@halt
GotoLine @halt
)";

// As the input-wait commands arm it: lines 1 to 4 for left, right, wheel down, wheel up.
void ArmInputWait(MainExecutive& e, int timeoutMs) {
  e.inputJumps.Arm(1, 2, 3, 4);
  if (timeoutMs != -1)
    e.inputJumps.ArmTimed(1, 2, timeoutMs);
}

TEST(ControlFlow, InputJumpsGoToTheLineOfTheInput) {
  struct Case {
    std::uint32_t message;
    int wheel;
    bool timed;
    int variable;
  };
  const Case cases[] = {
      {platform::WM_LBUTTONUP, 0, false, 1},     {platform::WM_RBUTTONUP, 0, false, 2},
      {platform::WM_MOUSEWHEEL, -120, false, 3}, {platform::WM_MOUSEWHEEL, 120, false, 4},
      {platform::WM_RBUTTONUP, 0, true, 1},  // with a time-out every input takes the left line
  };
  for (const Case& c : cases) {
    test::ScriptGame game({{0, kJumpTargets}});
    MainExecutive& e = game.Engine();
    game.Run(2);
    ArmInputWait(e, c.timed ? 1000 : -1);
    game.Run(3);
    EXPECT_EQ(e.GetVariable(c.variable), 0);  // held by the wait
    // The player's click, right click or wheel turn, as the window hears it.
    const platform::WParam wheel =
        static_cast<platform::WParam>(static_cast<std::uint16_t>(c.wheel)) << 16;
    game.game.Platform().window.Input({c.message, wheel, 0});
    game.Run(1);  // heard after the pass's step
    game.Run(1);
    for (int v = 1; v <= 4; ++v)
      EXPECT_EQ(e.GetVariable(v), v == c.variable ? 1 : 0) << c.message << " " << v;
    EXPECT_FALSE(e.inputJumps.Waiting());
    EXPECT_FALSE(e.inputJumps.Timed());
  }
}

TEST(ControlFlow, ATimedInputWaitJumpsAtItsTimeOut) {
  test::ScriptGame game({{0, kJumpTargets}});
  MainExecutive& e = game.Engine();
  game.Run(1);
  ArmInputWait(e, 40);
  game.game.Step(20);
  EXPECT_TRUE(e.inputJumps.Waiting());
  game.game.Step(20);
  EXPECT_FALSE(e.inputJumps.Waiting());
  game.Run(1);
  EXPECT_EQ(e.GetVariable(2), 1);
  EXPECT_EQ(e.GetVariable(1), 0);
}

TEST(ControlFlow, AJumpWhileALineIsHeldRunsItsTargetOnce) {
  // A jump taken by input during a click wait finds a fetched line held.
  test::ScriptGame game({{0, kJumpTargets}});
  MainExecutive& e = game.Engine();
  game.Run(3);
  e.textWin.MarkShown();
  e.textWin.HoldForPick();
  game.Run(1);
  ASSERT_EQ(e.cursor.Operands().endOfLine, 0);
  e.textWin.EndPageWait();
  e.textWin.MarkHidden();
  e.cursor.JumpToLine(1);
  game.Run(1);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.readMarks.CurrentMessageKey(), 2);  // the target's read mark under its own key
  game.Run(5);
  EXPECT_EQ(e.GetVariable(1), 1);
  EXPECT_EQ(e.GetVariable(4), 1);
}

TEST(ControlFlow, ClickJumpTargetIsSetAndCleared) {
  test::ScriptGame game({{0, std::string("ClickJump 12\nClickJumpClear\n") + kHalt}});
  game.Run(1);
  EXPECT_EQ(game.Engine().inputJumps.ClickTarget(), 12);
  game.Run(1);
  EXPECT_EQ(game.Engine().inputJumps.ClickTarget(), -1);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(ControlFlow, ACallToAMissingScriptIsNotTaken) {
  // With 20 game and 10 global variables the first local is 31.
  test::ScriptGame game({{0,
                          "DeclareLocal 1\nSetVar $31 7\nCallScript 9\nSetVar $1 $31\n"
                          "AddVar $2 $2 1\n@halt\nGotoLine @halt\n"}});
  MainExecutive& e = game.Engine();
  game.Run(12);
  EXPECT_EQ(e.GetVariable(1), 7);
  EXPECT_EQ(e.GetVariable(2), 1);
  EXPECT_TRUE(e.cursor.Calls().empty());
  EXPECT_EQ(e.cursor.CallCounter(), 0);
}

}  // namespace
}  // namespace quill
