// The executive's part of a save image: its blob's layout, written from the running game's
// state and read back checked whole before it replaces anything of the running game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graphics/gg_clickable_map.h"
#include "script/call_frame.h"
#include "script/input_jumps.h"
#include "script/script_line.h"
#include "script/variable_bank.h"

namespace quill {

struct SavedExecutive {
  struct Picture {
    std::int32_t number = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t refCount = 0;
  };

  // "[hh:mm yyyy,mm/dd]" of the moment of the save (-1 and 0 where the clock gave none).
  std::string stamp;
  ScriptLine decodeLine;
  ScriptLine fetchLine;
  // Stored, never used: a loaded line is decoded again from its start.
  std::int32_t readPosition = 0;
  std::vector<CallFrame> frames;  // bottom first
  std::int32_t ifDepth = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> gameVariables;
  std::int32_t localVariableCount = 0;
  VariableBank localVariables;
  // Arrays 1 to A − 1 by number (SavedArrays); the highest-numbered one is not kept, as the
  // layout has it.
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> arrays;
  std::int32_t pictureAnimationsActive = 0;
  std::int32_t mode = 0;
  std::int32_t scriptNumber = 0;
  std::int32_t choiceListOpen = 0;
  std::int32_t endOfLine = 1;
  std::int32_t lineIndex = 0;
  std::vector<Picture> pictures;
  // An open map without a map to name is stored as -1 for its index, variable and enabled-only
  // switch, and such a blob is refused when read; the buttons' flags are kept only for a map
  // that shows enabled buttons only. A picture's place and use count are read within the
  // bounds of base/saved_limits.h.
  std::int32_t mapOpen = 0;
  std::int32_t mapIndex = -1;
  std::int32_t mapResultVariable = -1;
  std::int32_t mapEnabledOnly = 0;
  std::vector<std::int32_t> buttonEnabledFlags;
  // The eight stored fields of the choice picture's sprite, as far as the blob holds them.
  std::vector<std::int32_t> choiceSpriteFields;
  std::int32_t fullScreenTextLayout = 0;
  std::array<std::int32_t, 10> numberSlots{};
  // After the number slots, only when there is either: the input wait (opcodes 50 and 100) the
  // script stands at, so that a game saved in a menu that waits for an input, the backlog's say,
  // waits for it again; and the click wait each menu frame interrupted (the frames'
  // interruptedClickWait), which the menu's return gives back. Older saves end with the slots.
  std::optional<InputJumps::Wait> inputWait;
};

// The stamp of a save made now.
std::string SaveTimeStamp();
// The arrays as the blob keeps them: 1 to A − 1 of the A arrays, an absent one empty.
std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> SavedArrays(
    const ScriptArrayMap& arrays);
// The blob of s.
std::vector<std::uint8_t> SavedExecutiveBytes(const SavedExecutive& s);
// The blob read whole against the game's arrays (their count) and clickable maps; none when it
// does not fit them or is damaged.
std::optional<SavedExecutive> ReadSavedExecutive(
    std::span<const std::uint8_t> blob, std::int32_t arrayCount,
    const std::vector<std::unique_ptr<GGClickableMap>>& maps);

}  // namespace quill
