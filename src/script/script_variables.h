// The script's numbered variables and the stores beside them: the game, global and local banks
// with their counts, the script arrays, the integer tables and the ten number slots.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "script/int_table.h"
#include "script/variable_bank.h"

namespace quill {

class ScriptVariables {
 public:
  // The picture-seen flags, which negative variable numbers address (kept by the resource
  // manager).
  using SeenFlags = std::map<int, int>;

  // One number space over the seen flags (n < 0, key -n), the game bank (0 .. game count),
  // the global bank (keys 1 .. global count) and the locals (keys 1 .. local count, while there
  // are any). Other numbers read 0 and ignore writes; a read of an absent key creates it.
  void Set(std::int32_t n, std::int32_t value, SeenFlags& seenFlags);
  std::int32_t Get(std::int32_t n, SeenFlags& seenFlags);

  // Start-up: game keys 0 to gameCount and global keys 0 to globalCount - 1 exist with 0.
  void CreateBanks(int gameCount, int globalCount);
  int GameCount() const { return gameVariableCount; }
  int GlobalCount() const { return globalVariableCount; }
  // A new game: every game variable 0 again, no locals.
  void ResetGame();

  const VariableBank& GameBank() const { return GameVariables; }
  // The game bank as a whole, in place of what it held.
  void SetGameBank(VariableBank bank) { GameVariables = std::move(bank); }
  // The global bank by key, as the global save keeps it (absent keys read 0 and stay absent).
  std::int32_t GlobalValue(std::int32_t key) const;
  void SetGlobalValue(std::int32_t key, std::int32_t value) { GlobalVariables[key] = value; }
  std::size_t GlobalKeyCount() const { return GlobalVariables.size(); }

  // Locals: opcode 77 declares key k (0) and counts one more; a counted call clears them and its
  // return restores the caller's.
  void DeclareLocal(std::int32_t key);
  const VariableBank& LocalBank() const { return LocalVariables; }
  int LocalCount() const { return localVariableCount; }
  void ClearLocals();
  void RestoreLocals(VariableBank locals, std::int32_t count);

  // The script arrays: only arrays that exist take values; an absent index reads 0 and is made.
  void SetArrays(ScriptArrayMap arrays) { ScriptArrays = std::move(arrays); }
  const ScriptArrayMap& Arrays() const { return ScriptArrays; }
  // A saved game's array contents; an array number the game has not made is made.
  void SetArray(std::int32_t a, std::map<std::int32_t, std::int32_t> entries);
  void ArraySet(std::int32_t a, std::int32_t index, std::int32_t value);
  std::int32_t ArrayGet(std::int32_t a, std::int32_t index);
  // Array a emptied, then b copied into it unless b is -1 (b = a also leaves it empty).
  void ArrayCopy(std::int32_t a, std::int32_t b);

  // The integer tables: a cell out of range (table, column or row) reads 0.
  void SetTables(std::vector<IntTable> tables) { IntTables = std::move(tables); }
  std::int32_t TableCell(std::int32_t t, std::int32_t column, std::int32_t row) const;

  // The ten number slots; a slot outside 0..9 is not kept and reads 0.
  static constexpr int kNumberSlotCount = 10;
  void SetNumberSlot(std::int32_t slot, std::int32_t value);
  std::int32_t NumberSlot(std::int32_t slot) const;
  std::span<const std::int32_t, kNumberSlotCount> Slots() const { return NumberSlots; }

 private:
  VariableBank GameVariables;
  VariableBank GlobalVariables;
  VariableBank LocalVariables;
  int gameVariableCount = 0;
  int globalVariableCount = 0;
  int localVariableCount = 0;
  ScriptArrayMap ScriptArrays;
  std::vector<IntTable> IntTables;
  std::array<std::int32_t, kNumberSlotCount> NumberSlots{};
};

}  // namespace quill
