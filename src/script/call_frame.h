// One entry of the script call stack: where to return and what to restore there.
#pragma once

#include <cstdint>
#include <deque>

#include "script/variable_bank.h"

namespace quill {

struct CallFrame {
  // The locals are copied: a frame never shares the executive's bank.
  void Set(const VariableBank& localVariables, std::int32_t localVariableCount,
           std::int32_t scriptNumber, std::int32_t lineIndex, std::int32_t textPos,
           std::int32_t ifDepthAtCall) {
    locals = localVariables;
    localCount = localVariableCount;
    script = scriptNumber;
    line = lineIndex;
    textPosition = textPos;
    ifDepth = ifDepthAtCall;
  }

  std::int32_t script = 0;
  std::int32_t line = 0;
  std::int32_t textPosition = 0;
  std::int32_t ifDepth = 0;
  VariableBank locals;
  std::int32_t localCount = 0;
  // A menu script's frame: 1 when the menu's entry interrupted the page's click wait, which the
  // menu's return gives back. Each menu keeps its own, so a menu inside a menu cannot take the
  // outer one's, and a wait that input ended without a menu is nobody's. A save keeps it.
  std::int32_t interruptedClickWait = 0;
};

// The top is the back; saved bottom first.
using CallStack = std::deque<CallFrame>;

}  // namespace quill
