// The read marks: one map per script of the message lines the player has seen, and the marks of
// the line being prepared and of the line after it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "script/call_frame.h"
#include "script/variable_bank.h"

namespace quill {

class ReadMarks {
 public:
  using Maps = std::map<int, ReadFlagMap>;

  // Start-up: one empty map per script entry, by number.
  void Create(const std::vector<int>& scripts);
  // Keyed by script number, in number order (the global save's order).
  const Maps& All() const { return ReadFlagMaps; }
  // The mark of a line; 0 for a key or script without one (nothing is entered).
  std::uint8_t Mark(std::int32_t script, std::int32_t key) const;
  // Enters a mark in the map of an existing script (the global save's reader); false for a script
  // without a map.
  bool SetMark(std::int32_t script, std::int32_t key, std::uint8_t mark);

  // The line being prepared: its key (its line-store index) and its mark as it was.
  std::uint8_t Enter(std::int32_t script, std::int32_t key);
  // Then the line is read: currentLineRead (1 while read-all) and nextLineRead take the mark it
  // had, and the line is marked read, except inside a menu script entered with a snapshot,
  // whose lines never count. True when a stored mark changed.
  bool Record(std::uint8_t read, int readAll, int menuSnapshot);
  std::int32_t CurrentMessageKey() const { return currentMessageKey; }
  int CurrentLineRead() const { return currentLineRead; }
  // Opcode 101: the current line counts as read; a new game: it does not.
  void MarkCurrentRead() { currentLineRead = 1; }
  void ForgetCurrentLine() { currentLineRead = 0; }

  // The mark of the line after the current one, and its copy kept when a menu is entered through
  // a bar button with the snapshot flag.
  int NextLineRead() const { return nextLineRead; }
  int MenuNextLineRead() const { return menuNextLineRead; }
  // nextLineRead := the mark at (script, key); an absent key is unread and entered so.
  void SetNextFrom(std::int32_t script, std::int32_t key);
  // nextLineRead := the mark of the line after the current message of the script; at a script's
  // end the line after the call is next, and the start script's end (no call) leaves it as it is.
  void SetNextAfterCurrent(std::int32_t script, bool atScriptEnd, const CallStack& calls);
  void KeepForMenu() { menuNextLineRead = nextLineRead; }

 private:
  Maps ReadFlagMaps;
  std::int32_t currentScript = 0;
  std::int32_t currentMessageKey = 0;
  int currentLineRead = 0;
  int nextLineRead = 0;
  int menuNextLineRead = 0;
};

}  // namespace quill
