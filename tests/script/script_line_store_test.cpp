/*
 * Composes record streams byte by byte and checks how a line store turns them into lines and walks
 * over them. A record is a four-byte little-endian length followed by its payload, whose first
 * byte tells a text line from a command. The helpers append to a byte vector that Parse then gets
 * whole. For the walk, Rewind follows Parse and hands over the line that stands after the last
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_line_store.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length counts the payload alone, so an empty payload adds just four zero bytes.
void Record(Bytes& out, const Bytes& payload) {
  PutU32(out, static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

// The key field sits between the tag and the text, and parsing takes it out: "ab" makes a payload
// of 7 bytes but the 3-byte line "Sab".
Bytes TextPayload(std::uint32_t keyField, const std::string& text) {
  Bytes p{'S'};
  PutU32(p, keyField);
  p.insert(p.end(), text.begin(), text.end());
  return p;
}

std::string LineText(const ScriptLine& line) {
  return std::string(reinterpret_cast<const char*>(line.text.data()),
                     static_cast<std::size_t>(line.length));
}

TEST(ScriptLineStore, ParsesTextAndCommandRecords) {
  Bytes bytes;
  Record(bytes, TextPayload(0x1234AB7Fu, "ab"));  // only the key field's low byte is kept
  Record(bytes, {});                              // adds no line and does not stop the parse
  // A command has no key field, so all 7 bytes become the line and its key is 0.
  Record(bytes, {'M', '#', 'N', 1, 0, 0, 0});
  Record(bytes, TextPayload(9, ""));  // a text record of length 5 is the line "S"
  ScriptLineStore store;
  ASSERT_TRUE(store.Parse(bytes));
  ASSERT_EQ(store.LineCount(), 3);
  const auto& lines = store.Lines();
  EXPECT_EQ(LineText(lines[0]), "Sab");
  EXPECT_EQ(lines[0].key, 0x7F);
  EXPECT_EQ(lines[1].length, 7);
  EXPECT_EQ(lines[1].key, 0);
  EXPECT_EQ(LineText(lines[2]), "S");
  EXPECT_EQ(lines[2].text[1], 0);  // zero-filled beyond the length
}

TEST(ScriptLineStore, AnEmptyRecordDoesNotPeekAtTheNextLength) {
  // The record after an empty one has length 83 ('S'); it must stay a command record.
  Bytes bytes;
  Record(bytes, {});
  Bytes payload(83, 'M');
  Record(bytes, payload);
  ScriptLineStore store;
  ASSERT_TRUE(store.Parse(bytes));
  ASSERT_EQ(store.LineCount(), 1);
  EXPECT_EQ(store.Lines()[0].length, 83);
}

TEST(ScriptLineStore, RejectsDamagedStreamsAndKeepsItsLines) {
  Bytes good;
  Record(good, {'M', '$'});
  Bytes truncatedRecord;
  PutU32(truncatedRecord, 10);
  truncatedRecord.push_back('M');
  // A whole record followed by one of the four length bytes: the leftover fails the stream as a
  // whole.
  Bytes shortLength = good;
  shortLength.push_back(3);
  Bytes shortText;
  Record(shortText, {'S', 1, 2});
  Bytes tooLong;
  Record(tooLong, Bytes(1025, 'M'));
  Bytes longText;
  Record(longText, TextPayload(0, std::string(1024, 'x')));  // a line of 1025 bytes
  Bytes hugeLength;
  // This length would be -1 as a signed number and would wrap a 32-bit sum with the position.
  PutU32(hugeLength, 0xFFFFFFFFu);
  hugeLength.push_back('M');

  for (const Bytes* bad :
       {&truncatedRecord, &shortLength, &shortText, &tooLong, &longText, &hugeLength}) {
    ScriptLineStore store;
    ASSERT_TRUE(store.Parse(good));
    EXPECT_FALSE(store.Parse(*bad));
    EXPECT_EQ(store.LineCount(), 1);
  }
  Bytes fits;
  Record(fits, Bytes(1024, 'M'));
  Record(fits, TextPayload(0, std::string(1023, 'x')));
  ScriptLineStore store;
  EXPECT_TRUE(store.Parse(fits));
  EXPECT_EQ(store.LineCount(), 2);
}

TEST(ScriptLineStore, CursorSeeksForwardOnlyAndStopsAtTheEndLine) {
  Bytes bytes;
  for (std::uint8_t i = 0; i < 4; ++i)
    Record(bytes, {'M', '#', 'N', i, 0, 0, 0});
  ScriptLineStore store;
  ASSERT_TRUE(store.Parse(bytes));
  ScriptLine end;
  end.SetText(kFileEndText);
  store.Rewind(end);

  struct Case {
    std::int32_t seek;
    std::int32_t expected;
  };
  const Case cases[] = {{2, 2}, {1, 2}, {-1, 2}, {5, 2}, {3, 3}, {4, 4}};
  for (const Case& c : cases) {
    store.SeekLine(c.seek);
    EXPECT_EQ(store.lineIndex, c.expected) << "seek " << c.seek;
  }
  EXPECT_TRUE(store.CurrentLine().IsEndLine());
  // Never advanced past the end line.
  EXPECT_TRUE(store.NextLine().IsEndLine());
  EXPECT_EQ(store.lineIndex, 4);

  store.Rewind(end);
  // Byte 3 is the low byte of the operand, which holds the record's number.
  EXPECT_EQ(store.CurrentLine().text[3], 0);
  EXPECT_EQ(store.NextLine().text[3], 1);
}

TEST(ScriptLineStore, AScriptWithoutLinesGivesTheEndLine) {
  ScriptLineStore store;
  ASSERT_TRUE(store.Parse({}));
  EXPECT_TRUE(store.CurrentLine().IsEndLine());
  EXPECT_EQ(store.CurrentLine().length, 10);
}

}  // namespace
}  // namespace quill
