// Decoder of the tagged operands of a command line: 'N' number, 'A' variable, 'S' string,
// 'M' command marker. Each decoder moves the line's read position past what it took; an operand
// that would run past the line's capacity counts as missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_line.h"

namespace quill {

class ScriptOperands {
 public:
  // The opcode of a 'M' '$' line.
  static constexpr std::int32_t kAnimationControl = 9999;
  // DecodeCommand of a line that is no command.
  static constexpr std::int32_t kNotCommand = -1;

  bool DecodeNumber(ScriptLine& line, std::int32_t& out);
  bool DecodeVariable(ScriptLine& line, std::int32_t& out);
  // Appends the whole operand: its four length bytes, then the stored bytes.
  bool DecodeString(ScriptLine& line, std::string& out);
  std::int32_t DecodeCommand(ScriptLine& line);

  bool PushNumber(ScriptLine& line);
  bool PushVariable(ScriptLine& line);
  bool PushString(ScriptLine& line);
  // Consumes an 'N' operand; appends it when it is one of the comparison characters.
  bool PushComparison(ScriptLine& line);

  static bool IsComparison(std::int32_t value);
  // Whether "a comparison b" holds: '!' not equal, '<', '=', '>', '[' at most, ']' at least.
  static bool Holds(std::int32_t a, char comparison, std::int32_t b);
  // The clear text of a decoded string operand (each stored byte XOR its length byte).
  static std::string ClearText(const std::string& operand);

  // The last decode reached the end of the line: the line is consumed.
  std::int32_t endOfLine = 1;
  std::vector<std::int32_t> numberArgs;
  std::vector<std::int32_t> variableArgs;
  std::vector<char> comparisonArgs;
  std::vector<std::string> stringArgs;

 private:
  bool DecodeTagged(ScriptLine& line, std::uint8_t tag, std::int32_t& out);
  void CheckEnd(const ScriptLine& line);
};

}  // namespace quill
