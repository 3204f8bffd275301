/*
 * Checks how the bytes of a script line become a command number and typed operands. Each line is
 * laid out by hand and carries its own read position, which decoding moves forward. The Push calls
 * also append the value to a list by kind, and the end-of-line flag turns 1 once the last byte is
 * taken. A command marker is decoded before its operands; the operand tests leave it out and start
 * at position 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "script/script_operands.h"

namespace quill {
namespace {

// The bytes are copied without a bounds check, so the list must fit the line's capacity.
ScriptLine Line(std::initializer_list<std::uint8_t> bytes) {
  ScriptLine line;
  std::size_t i = 0;
  for (std::uint8_t b : bytes)
    line.text[i++] = b;
  line.length = static_cast<std::int32_t>(bytes.size());
  return line;
}

TEST(ScriptOperands, DecodesTaggedOperandsAndNotesTheEndOfTheLine) {
  // Numbers are little-endian after their tag, so FE FF FF FF is -2. The string has length 2, and
  // its characters are stored XORed with that same value.
  ScriptLine line =
      Line({'N', 0xFE, 0xFF, 0xFF, 0xFF, 'A', 7, 0, 0, 0, 'S', 2, 0, 0, 0, 'a' ^ 2, 'b' ^ 2});
  ScriptOperands ops;
  // Cleared first, so that a later 1 can come from the decoding alone.
  ops.endOfLine = 0;
  std::int32_t v = 0;
  EXPECT_FALSE(ops.DecodeVariable(line, v));  // wrong tag: nothing moves
  EXPECT_EQ(line.readPosition, 0);
  EXPECT_TRUE(ops.DecodeNumber(line, v));
  EXPECT_EQ(v, -2);
  EXPECT_EQ(line.readPosition, 5);
  EXPECT_TRUE(ops.PushVariable(line));
  EXPECT_EQ(ops.variableArgs, std::vector<std::int32_t>{7});
  EXPECT_EQ(ops.endOfLine, 0);
  EXPECT_TRUE(ops.PushString(line));
  EXPECT_EQ(ops.endOfLine, 1);
  ASSERT_EQ(ops.stringArgs.size(), 1u);
  // Four length bytes and two characters: the argument stays encoded until ClearText drops the
  // length and decodes the rest.
  EXPECT_EQ(ops.stringArgs[0].size(), 6u);
  EXPECT_EQ(ScriptOperands::ClearText(ops.stringArgs[0]), "ab");
  // Past the end a zero byte matches no tag.
  EXPECT_FALSE(ops.PushNumber(line));
}

TEST(ScriptOperands, AnEmptyStringIsItsFourLengthBytes) {
  // Just the low length byte counts. If the other three did, the string would run far past the
  // line and be refused.
  ScriptLine line = Line({'S', 0, 0x11, 0x22, 0x33});
  ScriptOperands ops;
  std::string s;
  ASSERT_TRUE(ops.DecodeString(line, s));
  EXPECT_EQ(s.size(), 4u);
  EXPECT_EQ(ScriptOperands::ClearText(s), "");
}

TEST(ScriptOperands, DecodesTheCommandMarker) {
  struct Case {
    ScriptLine line;
    std::int32_t opcode;
    std::int32_t endOfLine;
    std::int32_t position;
  };
  // What is consumed depends on how far the marker matches: nothing without the leading M, two
  // bytes when the second byte or the number tag is wrong, and seven for a full command.
  const Case cases[] = {
      {Line({'M', '#', 'N', 31, 0, 0, 0}), 31, 1, 7},  // no operands: the line ends
      {Line({'M', '#', 'N', 3, 0, 0, 0, 'A', 1, 0, 0, 0}), 3, 0, 7},
      {Line({'M', '$', 'N', 1, 0, 0, 0}), 9999, 1, 2},  // operands follow, yet consumed
      {Line({'M', '#', 'A', 3, 0, 0, 0}), 0, 0, 2},
      {Line({'M', '?'}), -1, 0, 2},
      {Line({'S', 'M'}), -1, 0, 0},
  };
  for (const Case& c : cases) {
    // Decoding moves the read position, so each case works on a copy.
    ScriptLine line = c.line;
    ScriptOperands ops;
    ops.endOfLine = 0;
    EXPECT_EQ(ops.DecodeCommand(line), c.opcode);
    EXPECT_EQ(ops.endOfLine, c.endOfLine);
    EXPECT_EQ(line.readPosition, c.position);
  }
}

TEST(ScriptOperands, ComparisonOperandsAreConsumedEvenWhenInvalid) {
  // A comparison travels as a number whose value is the character's code. The plus sign is no
  // comparison: its five bytes are passed, but nothing is added to the list.
  ScriptLine line = Line({'N', '[', 0, 0, 0, 'N', '+', 0, 0, 0});
  ScriptOperands ops;
  EXPECT_TRUE(ops.PushComparison(line));
  EXPECT_FALSE(ops.PushComparison(line));
  EXPECT_EQ(line.readPosition, 10);
  EXPECT_EQ(ops.comparisonArgs, std::vector<char>{'['});
}

TEST(ScriptOperands, EachComparisonHoldsOnItsSideOfTheOtherValue) {
  struct Case {
    char comparison;
    bool below, equal, above;  // a = -1, 0, 1 against b = 0
  };
  // The brackets stand for the inclusive comparisons: [ is less or equal, ] is greater or equal.
  const Case cases[] = {{'!', true, false, true},  {'<', true, false, false},
                        {'=', false, true, false}, {'>', false, false, true},
                        {'[', true, true, false},  {']', false, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptOperands::Holds(-1, c.comparison, 0), c.below) << c.comparison;
    EXPECT_EQ(ScriptOperands::Holds(0, c.comparison, 0), c.equal) << c.comparison;
    EXPECT_EQ(ScriptOperands::Holds(1, c.comparison, 0), c.above) << c.comparison;
  }
  // Signed: the lowest value is below every other.
  EXPECT_TRUE(ScriptOperands::Holds(INT32_MIN, '<', INT32_MAX));
}

TEST(ScriptOperands, NeverReadsPastTheLine) {
  ScriptOperands ops;
  ScriptLine line;
  line.length = ScriptLine::kCapacity;
  std::memset(line.text.data(), 'N', line.text.size());
  // A number takes five bytes, tag included, and four are left.
  line.readPosition = ScriptLine::kCapacity - 4;
  std::int32_t v = 0;
  EXPECT_FALSE(ops.DecodeNumber(line, v));
  line.text[ScriptLine::kCapacity - 6] = 'S';
  // After the four length bytes one byte of the line remains, far fewer than 255.
  line.text[ScriptLine::kCapacity - 5] = 255;
  line.readPosition = ScriptLine::kCapacity - 6;
  std::string s;
  EXPECT_FALSE(ops.DecodeString(line, s));
  line.readPosition = ScriptLine::kCapacity;
  EXPECT_EQ(ops.DecodeCommand(line), -1);
  // A negative position is refused too, instead of reading before the buffer.
  line.readPosition = -5;
  EXPECT_FALSE(ops.DecodeNumber(line, v));
}

}  // namespace
}  // namespace quill
