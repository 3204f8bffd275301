// What the save/load screen's slot list holds between openings: the two slot tables, the newest
// save the scans found and the player's confirmed pick. The saved games fill the tables
// (SavedGames::ScanSlots) and carry the pick out (SavedGames::CarryOutPick).
#pragma once

#include "save/save_slot_table.h"

namespace quill {

struct SaveSlots {
  SaveSlots() = default;
  SaveSlots(const SaveSlots&) = delete;
  SaveSlots& operator=(const SaveSlots&) = delete;

  static constexpr int kNumberedSlotCount = 100;
  static constexpr int kQuickSlotCount = 50;

  SaveSlotTable numberedSlots;
  SaveSlotTable quickSlots;
  // The table the screen showed last; the pick is an entry of it.
  SaveSlotTable* currentTable = &numberedSlots;
  // 0-99 a numbered slot, 100-149 quick slot n - 100, -1 until a scan finds a save.
  int newestSlot = -1;
  int chosenEntry = 0;
  int choiceMade = 0;
};

}  // namespace quill
