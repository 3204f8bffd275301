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
};

// The top is the back; saved bottom first.
using CallStack = std::deque<CallFrame>;

}  // namespace quill
