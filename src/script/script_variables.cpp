// The variable numbering, the start-up and reset of the banks, locals, arrays, tables and slots.
#include "script/script_variables.h"

#include <algorithm>
#include <limits>

namespace quill {
namespace {

// Banks are created with their keys up front so that saves list them; a count from damaged
// data creates no more than this many (further keys appear when first used).
constexpr int kMaxPrecreatedKeys = 1 << 16;

// The seen-flag key of a negative number; -2147483648 has no positive counterpart and keys
// itself.
int SeenKey(std::int64_t v) {
  return -v == 2147483648LL ? std::numeric_limits<std::int32_t>::min()
                            : static_cast<std::int32_t>(-v);
}

}  // namespace

// Sums are taken in 64 bits so that counts from data cannot overflow them.
void ScriptVariables::Set(std::int32_t n, std::int32_t value, SeenFlags& seenFlags) {
  // The ranges follow one another. With counts of 100 game, 50 global and 10 local variables,
  // number 100 is game key 100, 101 is global key 1, 150 is global key 50, 151 is local key 1, and
  // 161 is dropped.
  const std::int64_t v = n;
  const std::int64_t n1 = gameVariableCount;
  const std::int64_t n2 = globalVariableCount;
  const std::int64_t n3 = localVariableCount;
  if (v < 0) {
    seenFlags[SeenKey(v)] = value;
  } else if (v <= n1) {
    GameVariables[n] = value;
  } else if (v <= n1 + n2) {
    GlobalVariables[static_cast<std::int32_t>(v - n1)] = value;
  } else if (n3 > 0 && v <= n1 + n2 + n3) {
    LocalVariables[static_cast<std::int32_t>(v - n1 - n2)] = value;
  }
}

// Tests the ranges in the same order as Set, so that a number reads the key it was written to; the
// two must change together.
std::int32_t ScriptVariables::Get(std::int32_t n, SeenFlags& seenFlags) {
  const std::int64_t v = n;
  const std::int64_t n1 = gameVariableCount;
  const std::int64_t n2 = globalVariableCount;
  const std::int64_t n3 = localVariableCount;
  if (v < 0)
    return seenFlags[SeenKey(v)];
  if (v <= n1)
    return GameVariables[n];
  if (v <= n1 + n2)
    return GlobalVariables[static_cast<std::int32_t>(v - n1)];
  if (n3 > 0 && v <= n1 + n2 + n3)
    return LocalVariables[static_cast<std::int32_t>(v - n1 - n2)];
  return 0;
}

void ScriptVariables::CreateBanks(int gameCount, int globalCount) {
  // The counts are kept in full even where the cap shortens the loops, because Set and Get take
  // their range limits from them.
  globalVariableCount = globalCount;
  GlobalVariables.clear();
  for (int k = 0; k < std::min(globalVariableCount, kMaxPrecreatedKeys); ++k)
    GlobalVariables[k] = 0;
  gameVariableCount = gameCount;
  GameVariables.clear();
  // This bank includes its count as a key, while the global loop stops one below: counts of 3 and
  // 2 create game keys 0 to 3 and global keys 0 and 1. Global key 2 appears on first use.
  for (int k = 0; k <= std::min(gameVariableCount, kMaxPrecreatedKeys); ++k)
    GameVariables[k] = 0;
}

// Global variables are left as they are, so they carry over into the new game.
void ScriptVariables::ResetGame() {
  for (int k = 0; k <= gameVariableCount; ++k)
    GameVariables[k] = 0;
  ClearLocals();
}

std::int32_t ScriptVariables::GlobalValue(std::int32_t key) const {
  // Looked up with find, not brackets, so that asking for a key does not add it and change
  // GlobalKeyCount.
  const auto it = GlobalVariables.find(key);
  return it == GlobalVariables.end() ? 0 : it->second;
}

// The count follows declarations, not distinct keys: declaring key 1 twice sets it to 0 again and
// leaves a count of 2.
void ScriptVariables::DeclareLocal(std::int32_t key) {
  LocalVariables[key] = 0;
  // Added as unsigned, since signed overflow would be undefined.
  localVariableCount =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(localVariableCount) + 1u);
}

void ScriptVariables::ClearLocals() {
  LocalVariables.clear();
  localVariableCount = 0;
}

// The count comes with the bank because it cannot be derived from the number of keys.
void ScriptVariables::RestoreLocals(VariableBank locals, std::int32_t count) {
  LocalVariables = std::move(locals);
  localVariableCount = count;
}

void ScriptVariables::SetArray(std::int32_t a, std::map<std::int32_t, std::int32_t> entries) {
  ScriptArrays[a] = std::move(entries);
}

void ScriptVariables::ArraySet(std::int32_t a, std::int32_t index, std::int32_t value) {
  // Looked up with find so that a write to an unknown array does not create it, as SetArray would.
  const auto it = ScriptArrays.find(a);
  if (it != ScriptArrays.end())
    it->second[index] = value;
}

std::int32_t ScriptVariables::ArrayGet(std::int32_t a, std::int32_t index) {
  const auto it = ScriptArrays.find(a);
  return it == ScriptArrays.end() ? 0 : it->second[index];
}

void ScriptVariables::ArrayCopy(std::int32_t a, std::int32_t b) {
  const auto target = ScriptArrays.find(a);
  if (target == ScriptArrays.end())
    return;
  // Emptied before the source is looked up, so a missing b also leaves a empty. When b is a, its
  // entries are gone by now and there is nothing to copy.
  target->second.clear();
  if (b == -1 || b == a)
    return;
  const auto source = ScriptArrays.find(b);
  if (source != ScriptArrays.end())
    target->second = source->second;
}

std::int32_t ScriptVariables::TableCell(std::int32_t t, std::int32_t column,
                                        std::int32_t row) const {
  // Every row holds the table's column count.
  if (t < 0 || static_cast<std::size_t>(t) >= IntTables.size())
    return 0;
  // Tables are stored by row: the row picks the inner vector, whose own size limits the column,
  // although the column comes first among the parameters.
  const IntTable& table = IntTables[static_cast<std::size_t>(t)];
  if (row < 0 || static_cast<std::size_t>(row) >= table.size() || column < 0 ||
      static_cast<std::size_t>(column) >= table[static_cast<std::size_t>(row)].size())
    return 0;
  return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void ScriptVariables::SetNumberSlot(std::int32_t slot, std::int32_t value) {
  // Slots 0 to 9 pass; a write to slot 10 or -1 is dropped before it is used as an index.
  if (slot >= 0 && slot < kNumberSlotCount)
    NumberSlots[static_cast<std::size_t>(slot)] = value;
}

std::int32_t ScriptVariables::NumberSlot(std::int32_t slot) const {
  return slot >= 0 && slot < kNumberSlotCount ? NumberSlots[static_cast<std::size_t>(slot)] : 0;
}

}  // namespace quill
