/*
 * Runs variable commands in a whole game and then reads the engine's stores. A script is a list of
 * commands closed by a halt loop, and the number given to Run equals the commands before that
 * loop, so it has to change when a command is added. Values a script needs beforehand are set on
 * the engine between construction and Run. The first test skips the script and calls the engine
 * directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/script_game.h"

namespace quill {
namespace {

// The jump to its own label keeps the script from reaching its end, where script 0 would start
// again without its locals and repeat the commands under test.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

TEST(Variables, OneNumberSpaceOverFourStores) {
  test::ScriptGameOptions options;
  // With these counts, numbers 0 to 10 are game variables, 11 to 15 are global keys 1 to 5, and
  // locals start at 16.
  options.gameVariables = 10;
  options.globalVariables = 5;
  test::ScriptGame game({{0, kHalt}}, options);
  MainExecutive& e = game.Engine();
  // Start-up creates game keys 0 to "NV:" and global keys 0 to "GV:" - 1.
  EXPECT_EQ(e.variables.GameBank().size(), 11u);
  EXPECT_EQ(e.variables.GlobalKeyCount(), 5u);
  EXPECT_EQ(e.variables.Arrays().size(), 5u);
  e.SetVariable(10, 1);
  e.SetVariable(11, 2);
  e.SetVariable(15, 3);
  e.SetVariable(16, 4);  // no local declared: ignored
  e.SetVariable(-3, 1);
  e.SetVariable(INT_MIN, 5);  // no overflow in the negation
  e.SetVariable(INT_MAX, 6);
  EXPECT_EQ(e.variables.GameBank().at(10), 1);
  EXPECT_EQ(e.variables.GlobalValue(1), 2);
  EXPECT_EQ(e.variables.GlobalValue(5), 3);
  EXPECT_EQ(e.GetVariable(16), 0);
  EXPECT_TRUE(e.variables.LocalBank().empty());
  EXPECT_EQ(e.lzw.PictureSeenFlag(3), 1);
  EXPECT_EQ(e.GetVariable(-3), 1);
  EXPECT_EQ(e.GetVariable(-4), 0);
  EXPECT_EQ(e.GetVariable(INT_MAX), 0);
  // The declaration is what opens number 16 = 10 + 5 + 1; 17 still leads nowhere.
  e.variables.DeclareLocal(1);
  e.SetVariable(16, 4);
  EXPECT_EQ(e.variables.LocalBank().at(1), 4);
  EXPECT_EQ(e.GetVariable(17), 0);
  // Counts from data near the 32-bit limit do not overflow the ranges.
  e.variables.CreateBanks(INT_MAX, INT_MAX);
  e.SetVariable(INT_MAX, 7);
  EXPECT_EQ(e.variables.GameBank().at(INT_MAX), 7);
}

TEST(Variables, ArithmeticWrapsAndNeverTraps) {
  struct Case {
    const char* command;
    int a;
    int b;
    int expected;
  };
  // Results keep their low 32 bits: 65536 * 65536 is 2^32 and leaves 0. Division truncates toward
  // zero, so -7 / 2 is -3, and a divisor of 0 gives 0. INT_MIN / -1 does not fit 32 bits and would
  // trap as a plain machine division on x86.
  const Case cases[] = {
      {"AddVar", 2, 3, 5},
      {"AddVar", INT_MAX, 1, INT_MIN},
      {"SubVar", INT_MIN, 1, INT_MAX},
      {"SubVar", 2, 5, -3},
      {"MulVar", 65536, 65536, 0},
      {"MulVar", -3, 7, -21},
      {"MulVar", INT_MIN, -1, INT_MIN},
      {"DivVar", 7, 2, 3},
      {"DivVar", -7, 2, -3},
      {"DivVar", 7, 0, 0},
      {"DivVar", 0, 7, 0},
      {"DivVar", INT_MIN, -1, INT_MIN},
      {"DivVar", INT_MIN, 1, INT_MIN},
  };
  for (const Case& c : cases) {
    // The first operand is a literal and the second is read from variable 2, so a case covers both
    // operand kinds. Variable 1 takes the result.
    const std::string source = "SetVar $2 " + std::to_string(c.b) + "\n" + c.command + " $1 " +
                               std::to_string(c.a) + " $2\n" + kHalt;
    test::ScriptGame game({{0, source}});
    game.Run(2);
    EXPECT_EQ(game.Engine().GetVariable(1), c.expected) << c.command << " " << c.a << " " << c.b;
  }
}

TEST(Variables, ArraysAtTheirBounds) {
  // Indexes have no bounds: 0, -1 and INT_MAX are all keys, and reading 12 adds a fourth. The
  // order of the copies matters: array 3 takes its copy before array 1 is emptied by the copy onto
  // itself.
  const char* source = R"(ArraySet 1 0 5
ArraySet 1 -1 6
ArraySet 1 $9 7
ArrayGet 1 0 $1
ArrayGet 1 -1 $2
ArrayGet 1 12 $3
ArraySet 9 0 8
ArrayGet 9 0 $4
ArraySet 2 3 4
ArrayCopy 3 1
ArrayCopy 2 -1
ArrayCopy 1 1
ArrayCopy 9 3
ArrayGet 3 0 $5
@halt
GotoLine @halt
)";
  test::ScriptGameOptions options;
  options.arrays = 3;
  test::ScriptGame game({{0, source}}, options);
  MainExecutive& e = game.Engine();
  // Set before the run, because the third command uses variable 9 as its index.
  e.SetVariable(9, INT_MAX);
  game.Run(14);
  EXPECT_EQ(e.GetVariable(1), 5);
  EXPECT_EQ(e.GetVariable(2), 6);
  EXPECT_EQ(e.GetVariable(3), 0);
  EXPECT_EQ(e.GetVariable(4), 0);  // only arrays 1 to "AV:" exist
  EXPECT_EQ(e.variables.Arrays().count(9), 0u);
  EXPECT_EQ(e.GetVariable(5), 5);
  EXPECT_TRUE(e.variables.Arrays().at(1).empty());  // copying onto itself empties it
  EXPECT_TRUE(e.variables.Arrays().at(2).empty());
  EXPECT_EQ(e.variables.Arrays().at(3).size(), 4u);  // 0, -1, INT_MAX and the read of 12
  EXPECT_EQ(e.variables.Arrays().at(3).at(INT_MAX), 7);
}

TEST(Variables, TableLookupAtItsBounds) {
  // The operands are table, column, row and destination. Variable 7 holds 8 before it is a
  // destination: if the result went to the variable it points at, 7 would still be 8 at the end.
  const char* source = R"(TableLookup 0 1 1 $1
TableLookup 0 2 0 $2
TableLookup 0 0 2 $3
TableLookup 0 -1 0 $4
TableLookup 1 0 0 $5
TableLookup -1 0 0 $6
SetVar $7 8
TableLookup 0 1 0 $7
TableLookup 0 0 1 8
@halt
GotoLine @halt
)";
  test::ScriptGame game({{0, source}});
  MainExecutive& e = game.Engine();
  e.variables.SetTables({{{10, 11}, {12, 13}}});
  // Filled with 99, so that a 0 shows that a failed lookup writes its destination instead of
  // skipping it.
  for (int v = 1; v <= 6; ++v)
    e.SetVariable(v, 99);
  game.Run(9);
  EXPECT_EQ(e.GetVariable(1), 13);
  EXPECT_EQ(e.GetVariable(2), 0);  // column equal to the column count
  EXPECT_EQ(e.GetVariable(3), 0);
  EXPECT_EQ(e.GetVariable(4), 0);
  EXPECT_EQ(e.GetVariable(5), 0);  // no such table
  EXPECT_EQ(e.GetVariable(6), 0);
  EXPECT_EQ(e.GetVariable(7), 11);  // an A destination is the variable it names
  EXPECT_EQ(e.GetVariable(8), 12);  // an N destination is the variable number itself
}

TEST(Variables, LocalsNumberSlotsInterpolationAndRandomRanges) {
  // The default game and global counts add up to 30, so number 32 is the second local. Interpolate
  // takes start, end, total and current: 0 + 100 * 5 / 10 = 50.
  const char* source = R"(DeclareLocal 1
DeclareLocal 2
SetVar $32 4
SetVar $1 12
SetNumberSlot 3 $1
SetNumberSlot 10 $1
SetNumberSlot -1 $1
SetNumberSlot 4 $-1
Interpolate $2 0 100 10 5
Interpolate $3 0 100 0 5
Interpolate $4 10 0 3 1
Interpolate $5 -10 0 3 1
Interpolate $6 0 2147483647 3 2
Interpolate $7 0 2147483647 1 2
Interpolate $8 -2147483648 2147483647 1 1
RandomRange $9 10 13
RandomRange $10 5 5
@halt
GotoLine @halt
)";
  test::ScriptGame game({{0, source}});
  MainExecutive& e = game.Engine();
  // A fixed seed makes the draws the same on each run.
  e.draw.Random().Seed(4357);
  game.Run(17);
  EXPECT_EQ(e.variables.LocalCount(), 2);
  EXPECT_EQ(e.variables.LocalBank().at(2), 4);
  EXPECT_EQ(e.variables.NumberSlot(3), 12);
  // The slot was given variable -1, the seen flag of picture 1, which is not set.
  EXPECT_EQ(e.variables.NumberSlot(4), 0);
  EXPECT_EQ(e.GetVariable(2), 50);
  EXPECT_EQ(e.GetVariable(3), INT_MIN);  // total 0
  EXPECT_EQ(e.GetVariable(4), 6);        // 10 - 3.33 truncated
  EXPECT_EQ(e.GetVariable(5), -6);       // -10 + 3.33 truncated toward zero
  // 2147483647 * 2 / 3 is 1431655764.67, so the product must not be cut to 32 bits before the
  // division.
  EXPECT_EQ(e.GetVariable(6), 1431655764);
  EXPECT_EQ(e.GetVariable(7), INT_MIN);  // beyond 32 bits
  // The span from start to end is 4294967295, more than 32 bits hold, yet the sum lands exactly on
  // the end.
  EXPECT_EQ(e.GetVariable(8), INT_MAX);
  // The upper end is left out: 10 to 13 draws 10, 11 or 12, which makes 5 to 5 an empty range.
  EXPECT_GE(e.GetVariable(9), 10);
  EXPECT_LE(e.GetVariable(9), 12);
  EXPECT_EQ(e.startup.Running(), 1);  // an empty range draws without dividing by zero
}

}  // namespace
}  // namespace quill
