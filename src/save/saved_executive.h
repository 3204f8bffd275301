// The executive's part of a save image as read from its blob, checked whole before it replaces
// anything of the running game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/sprite_record.h"
#include "script/call_frame.h"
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

  ScriptLine decodeLine;
  ScriptLine fetchLine;
  std::vector<CallFrame> frames;  // bottom first
  std::int32_t ifDepth = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> gameVariables;
  std::int32_t localVariableCount = 0;
  VariableBank localVariables;
  // Arrays 1 to A − 1 by number.
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> arrays;
  std::int32_t pictureAnimationsActive = 0;
  std::int32_t mode = 0;
  std::int32_t scriptNumber = 0;
  std::int32_t choiceListOpen = 0;
  std::int32_t endOfLine = 1;
  std::int32_t lineIndex = 0;
  std::vector<Picture> pictures;
  std::int32_t mapOpen = 0;
  std::int32_t mapIndex = -1;
  std::int32_t mapResultVariable = -1;
  std::int32_t mapEnabledOnly = 0;
  std::vector<std::int32_t> buttonEnabledFlags;
  // The eight stored fields of the choice picture's sprite, as far as the blob holds them.
  std::vector<std::int32_t> choiceSpriteFields;
  std::int32_t fullScreenTextLayout = 0;
  std::array<std::int32_t, 10> numberSlots{};
};

}  // namespace quill
