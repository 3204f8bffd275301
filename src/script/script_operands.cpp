/*
 * Reads a line's operands one after another from its read position. A decoder checks the tag and
 * the room left before it moves the position, so a mismatched tag leaves the line where it was and
 * another decoder can be tried. The Push methods decode and then append to the list of their kind,
 * and endOfLine tells when the line is used up.
 */
#include "script/script_operands.h"

namespace quill {

void ScriptOperands::CheckEnd(const ScriptLine& line) {
  // The flag is only set here; this class never clears it, so it stays 1 until its user resets it.
  if (line.readPosition == line.length)
    endOfLine = 1;
}

bool ScriptOperands::DecodeTagged(ScriptLine& line, std::uint8_t tag, std::int32_t& out) {
  const std::int64_t at = line.readPosition;
  if (at < 0 || at + 5 > ScriptLine::kCapacity || line.At(at) != tag)
    return false;
  // The value is little-endian and assembled unsigned, so a high top byte shifts without overflow:
  // 'N' 2C 01 00 00 gives 300.
  const std::uint32_t value = static_cast<std::uint32_t>(line.At(at + 1)) |
                              static_cast<std::uint32_t>(line.At(at + 2)) << 8 |
                              static_cast<std::uint32_t>(line.At(at + 3)) << 16 |
                              static_cast<std::uint32_t>(line.At(at + 4)) << 24;
  out = static_cast<std::int32_t>(value);
  line.readPosition += 5;
  CheckEnd(line);
  return true;
}

bool ScriptOperands::DecodeNumber(ScriptLine& line, std::int32_t& out) {
  return DecodeTagged(line, 'N', out);
}

bool ScriptOperands::DecodeVariable(ScriptLine& line, std::int32_t& out) {
  return DecodeTagged(line, 'A', out);
}

bool ScriptOperands::DecodeString(ScriptLine& line, std::string& out) {
  const std::int64_t at = line.readPosition;
  if (at < 0 || at + 5 > ScriptLine::kCapacity || line.At(at) != 'S')
    return false;
  // Only the first of the four length bytes counts, so a string holds at most 255 bytes. With n =
  // 3 the operand takes 8 bytes: tag, length field and text.
  const std::int64_t n = line.At(at + 1);
  if (at + 1 + 4 + n > ScriptLine::kCapacity)
    return false;
  const auto* first = reinterpret_cast<const char*>(line.text.data() + at + 1);
  out.append(first, static_cast<std::size_t>(n + 4));
  line.readPosition = static_cast<std::int32_t>(at + 1 + 4 + n);
  CheckEnd(line);
  return true;
}

std::int32_t ScriptOperands::DecodeCommand(ScriptLine& line) {
  const std::int64_t at = line.readPosition;
  if (at < 0 || at + 2 > ScriptLine::kCapacity || line.At(at) != 'M')
    return kNotCommand;
  const std::uint8_t kind = line.At(at + 1);
  line.readPosition += 2;
  if (kind == '#') {
    std::int32_t opcode = 0;
    return DecodeNumber(line, opcode) ? opcode : 0;
  }
  // The rest of such a line is not decoded here; the flag marks it consumed although the position
  // stands just after the marker.
  if (kind == '$') {
    endOfLine = 1;
    return kAnimationControl;
  }
  return kNotCommand;
}

bool ScriptOperands::PushNumber(ScriptLine& line) {
  std::int32_t v = 0;
  if (!DecodeNumber(line, v))
    return false;
  numberArgs.push_back(v);
  return true;
}

bool ScriptOperands::PushVariable(ScriptLine& line) {
  std::int32_t v = 0;
  if (!DecodeVariable(line, v))
    return false;
  variableArgs.push_back(v);
  return true;
}

bool ScriptOperands::PushString(ScriptLine& line) {
  std::string s;
  if (!DecodeString(line, s))
    return false;
  stringArgs.push_back(std::move(s));
  return true;
}

bool ScriptOperands::IsComparison(std::int32_t value) {
  switch (value) {
    case '<':
    case '>':
    case '=':
    case '!':
    case '[':
    case ']':
      return true;
    default:
      return false;
  }
}

bool ScriptOperands::PushComparison(ScriptLine& line) {
  std::int32_t v = 0;
  // The full number is tested before it is narrowed to char; otherwise 316 would pass as '<' (60).
  if (!DecodeNumber(line, v) || !IsComparison(v))
    return false;
  comparisonArgs.push_back(static_cast<char>(v));
  return true;
}

bool ScriptOperands::Holds(std::int32_t a, char comparison, std::int32_t b) {
  switch (comparison) {
    case '!':
      return a != b;
    case '<':
      return a < b;
    case '=':
      return a == b;
    case '>':
      return a > b;
    case '[':
      return a <= b;
    default:  // ']'
      return a >= b;
  }
}

std::string ScriptOperands::ClearText(const std::string& operand) {
  // Without its length field there is nothing to decode, and substr would throw on a start past
  // the end.
  if (operand.size() < 4)
    return {};
  const auto n = static_cast<std::uint8_t>(operand[0]);
  std::string clear = operand.substr(4, n);
  // The length byte doubles as the key: with length 2, the stored bytes 'J' and 'k' become "Hi".
  for (char& c : clear)
    c = static_cast<char>(static_cast<std::uint8_t>(c) ^ n);
  return clear;
}

}  // namespace quill
