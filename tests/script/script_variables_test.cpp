/*
 * Checks how a variable number is led to the seen flags, the game bank, the global bank or the
 * locals, and what arrays, tables and slots do with indexes that do not exist. The fixture creates
 * the banks and then declares two locals, which together fix the number ranges. The seen flags
 * live outside the variables and are passed to each Get and Set.
 */
#include "script/script_variables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>

namespace quill {
namespace {

// Game count 3, global count 2, two locals: numbers 0-3 game, 4-5 global keys 1-2, 6-7 locals
// keys 1-2, 8 and above nowhere.
struct NumberedStores : ::testing::Test {
  NumberedStores() {
    // The game range also has key 0, so it is one longer than its count. Global key 1 is therefore
    // number 3 + 1 = 4, and local key 1 is 3 + 2 + 1 = 6.
    v.CreateBanks(3, 2);
    v.DeclareLocal(1);
    v.DeclareLocal(2);
  }
  ScriptVariables v;
  ScriptVariables::SeenFlags seen;
};

TEST_F(NumberedStores, EachNumberReachesOneStoreAndKey) {
  struct Case {
    std::int32_t n;
    const char* store;
    std::int32_t key;
  };
  // A negative number is negated to get its flag's key. INT_MIN has no positive counterpart in 32
  // bits and stays its own key.
  const Case cases[] = {
      {-5, "seen", 5},  {INT_MIN, "seen", INT_MIN}, {0, "game", 0},  {3, "game", 3},
      {4, "global", 1}, {5, "global", 2},           {6, "local", 1}, {7, "local", 2},
      {8, "none", 0},   {INT_MAX, "none", 0}};
  std::int32_t value = 100;
  for (const Case& c : cases) {
    // A new value for each case, so that one left by an earlier case cannot pass for it.
    ++value;
    v.Set(c.n, value, seen);
    EXPECT_EQ(v.Get(c.n, seen), std::string(c.store) == "none" ? 0 : value) << c.n;
    const std::string store = c.store;
    std::int32_t stored = 0;
    if (store == "seen") {
      stored = seen.at(c.key);
    } else if (store == "game") {
      stored = v.GameBank().at(c.key);
    } else if (store == "global") {
      stored = v.GlobalValue(c.key);
    } else if (store == "local") {
      stored = v.LocalBank().at(c.key);
    }
    EXPECT_EQ(stored, store == "none" ? 0 : value) << c.n;
  }
  // Nothing past the locals was kept anywhere.
  EXPECT_EQ(v.GameBank().size(), 4u);
  EXPECT_EQ(v.LocalBank().size(), 2u);
}

TEST_F(NumberedStores, ReadsCreateAbsentKeysWithZeroAndLocalsComeAndGo) {
  v.SetGameBank({});
  EXPECT_EQ(v.Get(2, seen), 0);
  EXPECT_EQ(v.GameBank().count(2), 1u);  // saves list keys that were only read
  EXPECT_EQ(v.Get(-9, seen), 0);
  EXPECT_EQ(seen.count(9), 1u);
  // Without locals their numbers lead nowhere.
  VariableBank caller = v.LocalBank();
  v.ClearLocals();
  v.Set(6, 1, seen);
  EXPECT_TRUE(v.LocalBank().empty());
  v.RestoreLocals(caller, 2);
  EXPECT_EQ(v.LocalCount(), 2);
  // The game bank held just the key that was read; the reset makes keys 0 to 3 again and drops the
  // locals.
  v.ResetGame();
  EXPECT_EQ(v.LocalCount(), 0);
  EXPECT_EQ(v.GameBank(), (VariableBank{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(ScriptVariables, ArraysTablesAndSlotsKeepToWhatExists) {
  ScriptVariables v;
  v.SetArrays({{1, {{0, 5}}}, {2, {{0, 6}, {1, 7}}}});
  v.ArraySet(3, 0, 9);  // no array 3: nothing made
  EXPECT_EQ(v.Arrays().count(3), 0u);
  EXPECT_EQ(v.ArrayGet(3, 0), 0);
  EXPECT_EQ(v.ArrayGet(1, 4), 0);
  EXPECT_EQ(v.Arrays().at(1).size(), 2u);  // the read made index 4
  // The destination comes first. Copying an array onto itself or from one that does not exist
  // leaves the destination empty.
  v.ArrayCopy(1, 2);
  EXPECT_EQ(v.Arrays().at(1), v.Arrays().at(2));
  v.ArrayCopy(2, 2);
  EXPECT_TRUE(v.Arrays().at(2).empty());
  v.ArrayCopy(1, -1);
  EXPECT_TRUE(v.Arrays().at(1).empty());

  v.SetTables({{{10, 11}, {12, 13}}});
  // The column comes before the row: cell (1, 0) is 11, the second value of the first row.
  EXPECT_EQ(v.TableCell(0, 1, 1), 13);
  EXPECT_EQ(v.TableCell(0, 1, 0), 11);
  for (const auto& [t, c, r] : {std::tuple{0, 2, 0}, {0, 0, 2}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}})
    EXPECT_EQ(v.TableCell(t, c, r), 0) << t << " " << c << " " << r;

  // Slot 9 is the last one; a write to 10 leaves nothing to read back.
  v.SetNumberSlot(9, 4);
  v.SetNumberSlot(10, 5);
  v.SetNumberSlot(-1, 6);
  EXPECT_EQ(v.NumberSlot(9), 4);
  EXPECT_EQ(v.NumberSlot(10), 0);
  EXPECT_EQ(v.Slots()[9], 4);
}

}  // namespace
}  // namespace quill
