/*
 * Assembles script source text and checks the stored bytes by reading them back with the engine's
 * own line store and operand decoder. Commands are decoded operand by operand, while message lines
 * are compared byte for byte against a scrambled form worked out by hand. Further tests pin the
 * error messages and the uniqueness of the command table. Line numbers in errors count source
 * lines from 1, whereas labels and stored lines count from 0 and skip comments, labels and
 * directives.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/script_assembler.h"
#include "script/command_words.h"
#include "script/script_line_store.h"
#include "script/script_operands.h"

namespace quill {
namespace {

// The checks are EXPECT because gtest's ASSERT macros need a function returning void. The line
// count is compared on both sides, so assembler and store must agree on where lines end.
ScriptLineStore Assemble(const std::string& source, std::uint8_t term = 61) {
  const kit::AssembledScript script = kit::AssembleScript(source, term);
  EXPECT_TRUE(script.ok) << script.error;
  ScriptLineStore store;
  EXPECT_TRUE(store.Parse(script.bytes));
  EXPECT_EQ(store.LineCount(), script.lineCount);
  return store;
}

TEST(ScriptAssembler, CommandsWithEveryOperandKind) {
  const std::string source = R"(# a comment
; another
@top
IfCompare $-3 <= 0x10 7   # trailing comment
SceneCaption "第一章 a"
#150 1 $2
GotoLine @end
AnimationControl 4 1 9 $8
@end
EndIf 7
GotoLine @top
)";
  ScriptLineStore store = Assemble(source);
  // Seven commands remain once the comments and the two labels are dropped.
  ASSERT_EQ(store.LineCount(), 7);
  ScriptOperands ops;
  // This is a copy: decoding moves its read position on, so operands must be taken in source
  // order, while the store's own line stays at its start.
  ScriptLine line = store.Lines()[0];
  EXPECT_EQ(ops.DecodeCommand(line), 8);
  std::int32_t v = 0;
  EXPECT_TRUE(ops.DecodeVariable(line, v));
  EXPECT_EQ(v, -3);
  EXPECT_TRUE(ops.PushComparison(line));
  // The two-character operator <= is held as the single character '['.
  EXPECT_EQ(ops.comparisonArgs.back(), '[');
  EXPECT_TRUE(ops.DecodeNumber(line, v));
  EXPECT_EQ(v, 16);
  // Cleared first, so that the 1 found below can only come from decoding the last operand.
  ops.endOfLine = 0;
  EXPECT_TRUE(ops.DecodeNumber(line, v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(ops.endOfLine, 1);

  line = store.Lines()[1];
  EXPECT_EQ(ops.DecodeCommand(line), 59);
  std::string s;
  ASSERT_TRUE(ops.DecodeString(line, s));
  EXPECT_EQ(ScriptOperands::ClearText(s), "\x91\xE6\x88\xEA\x8F\xCD a");  // Shift-JIS

  line = store.Lines()[2];
  EXPECT_EQ(ops.DecodeCommand(line), 150);
  line = store.Lines()[3];
  EXPECT_EQ(ops.DecodeCommand(line), 1);
  EXPECT_TRUE(ops.DecodeNumber(line, v));
  // @end stands before EndIf, and five commands (0 to 4) come before it, so the label becomes 5.
  EXPECT_EQ(v, 5);  // the label's line
  line = store.Lines()[4];
  EXPECT_EQ(ops.DecodeCommand(line), 9999);
  EXPECT_EQ(line.readPosition, 2);
  EXPECT_EQ(store.Lines()[5].text[7], 'N');
}

TEST(ScriptAssembler, MessageLinesAreStoredScrambled) {
  const std::string source = ".key 0x5A\n> Aあ{かん|漢}{n4}\n.key auto\n> い\n.raw 4D 3F 00\n";
  const std::uint8_t term = 61;
  ScriptLineStore store = Assemble(source, term);
  ASSERT_EQ(store.LineCount(), 3);
  const ScriptLine& line = store.Lines()[0];
  const std::uint8_t k = 0x5A;
  // 0x5A + 61 is 0x97. A drawn character's first byte is XORed with the key and its second with
  // this sum: 0x82 becomes 0xD8 and 0x60 becomes 0xF7.
  const std::uint8_t k2 = k + term;
  EXPECT_EQ(line.key, k);
  const std::uint8_t expected[] = {
      'S',      0x82 ^ k,  0x60 ^ k2,            // Ａ (ASCII widened)
      0x82 ^ k, 0xA0 ^ k2,                       // あ
      0xFF ^ k, 0xFF ^ k,  2 ^ k,                // ruby group: marker, count
      0x82 ^ k, 0xA9 ^ k,  0x82 ^ k,  0xF1 ^ k,  // かん, key alone
      1 ^ k,    0x8A ^ k,  0xBF ^ k2,            // 漢 drawn
      'n' ^ k,  '4' ^ k,                         // number reference, key alone
  };
  // The length must match before the loop, which indexes the stored text by the size of the
  // expected table.
  ASSERT_EQ(line.length, static_cast<std::int32_t>(sizeof expected));
  for (std::size_t i = 0; i < sizeof expected; ++i)
    EXPECT_EQ(line.text[i], expected[i]) << i;
  // After ".key auto" the key depends on the stored line's index, which is 1 here because the .key
  // directives take no line.
  EXPECT_EQ(store.Lines()[1].key, kit::DefaultTextKey(1));
  EXPECT_EQ(store.Lines()[2].length, 3);
}

TEST(ScriptAssembler, ReportsMistakesWithTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"SetVar $1 1\nFrobnicate 1\n", "line 2: unknown command word Frobnicate"},
      {"SetVar 1 1\n", "line 1: SetVar operand 1 must be A"},
      {"AddVar $1 2\n", "line 1: AddVar needs more operands (A,NA,NA)"},
      {"Wait 1 2\n", "line 1: Wait takes 1 operands"},
      {"GotoLine @nowhere\n", "line 1: unknown label @nowhere"},
      {"@a\n@a\n", "line 2: label @a is empty or defined twice"},
      {"> ｱ\n", "line 1: text has a one-byte character (half-width katakana or a control)"},
      {"> {x}\n", "line 1: a {group} is neither {nD} nor {ruby|base}"},
      {"Wait 0x100000000\n", "line 1: bad operand '0x100000000'"},
      {".key 300\n", "line 1: .key takes 0 to 255 or auto"},
      {".raw 4\n", "line 1: .raw takes up to 1024 hexadecimal byte pairs"},
      {"SceneCaption \"abc\n", "line 1: a string has no closing quote"},
  };
  for (const Case& c : cases) {
    const kit::AssembledScript script = kit::AssembleScript(c.source);
    EXPECT_FALSE(script.ok) << c.source;
    EXPECT_EQ(script.error, c.error);
  }
  const std::string longString = "SceneCaption \"" + std::string(256, 'x') + "\"\n";
  EXPECT_FALSE(kit::AssembleScript(longString).ok);
  // Each x is widened to two bytes, so 512 of them make 1024, and the leading 'S' brings the line
  // to 1025.
  const std::string longText = "> " + std::string(512, 'x') + "\n";
  EXPECT_FALSE(kit::AssembleScript(longText).ok);
}

TEST(ScriptAssembler, EveryCommandWordIsUnique) {
  for (const CommandWord& a : kCommandWords) {
    // Comparing addresses finds duplicates: if two entries shared a word or an opcode, the lookup
    // could return only one of them and the other would fail.
    EXPECT_EQ(FindCommandWord(a.word), &a) << a.word;
    EXPECT_EQ(FindCommandWord(a.opcode), &a) << a.opcode;
  }
}

}  // namespace
}  // namespace quill
