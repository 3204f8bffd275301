/*
 * Checks a growable byte block and the field-by-field saving and loading built on it. The buffer
 * tests pin the rules that callers lean on: capacity in whole steps, bounds on reads, and what a
 * move, a copy or a clear leaves behind. The CData tests then drive a small object through Save,
 * hand its bytes to LoadBlob and compare fields, or feed in blobs that end too early.
 */
#include "base/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "base/c_data.h"

namespace quill {
namespace {

// Capacity is the byte count rounded up to whole steps: 4 + 1021 = 1025 bytes need two steps of
// 1024, while exactly 1024 still fit in one. With no append there is no block, so capacity stays
// 0.
TEST(ByteBuffer, GrowsInWholeStepsFromItsCapacity) {
  struct Case {
    std::int32_t step;
    std::vector<std::size_t> appends;
    std::int32_t capacity;
    std::int32_t size;
  };
  const Case cases[] = {
      {1024, {4}, 1024, 4},
      {1024, {4, 1021}, 2048, 1025},
      {1024, {1024}, 1024, 1024},
      {1024, {3000}, 3072, 3000},
      {64, {65}, 128, 65},
      {60000, {1}, 60000, 1},
      {256, {}, 0, 0},
  };
  for (const Case& c : cases) {
    ByteBuffer b(c.step);
    // The source must be at least as long as the largest append in the table, 3000 bytes.
    std::vector<std::uint8_t> bytes(4096, 7);
    for (std::size_t n : c.appends)
      ASSERT_TRUE(b.Append(bytes.data(), n));
    EXPECT_EQ(b.capacity(), c.capacity) << "step " << c.step;
    EXPECT_EQ(b.size(), c.size) << "step " << c.step;
  }
  // The 257th 4-byte append of a 1024-step buffer makes it 2048.
  ByteBuffer b(1024);
  for (int i = 0; i < 256; ++i)
    b.Append("abcd", 4);
  EXPECT_EQ(b.capacity(), 1024);
  b.Append("abcd", 4);
  EXPECT_EQ(b.capacity(), 2048);
}

TEST(ByteBuffer, ALongRunOfAppendsMovesTheBlockAFewTimesOnly) {
  // A megabyte a byte at a time: the capacity still grows in whole 64-byte steps, but the bytes
  // are not copied to a new block at every step (16384 copies of up to a megabyte each).
  ByteBuffer b(ByteBuffer::kStepSprite);
  int moves = 0;
  const std::uint8_t* block = nullptr;
  for (int i = 0; i < 1 << 20; ++i) {
    const auto byte = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(b.Append(&byte, 1));
    // A move shows as a changed address, so the first allocation counts as one too.
    moves += b.data() != block ? 1 : 0;
    block = b.data();
    // Byte 65 is the first that does not fit in 64, and early growth is still a single step.
    if (i == 64) {
      EXPECT_EQ(b.capacity(), 128);
    }
  }
  EXPECT_EQ(b.capacity(), 1 << 20);
  EXPECT_LE(moves, 32);
  // 1000 * 7 = 7000 keeps only its low byte, 88, so this byte came through the later moves intact.
  EXPECT_EQ(b.data()[1000], static_cast<std::uint8_t>(7000));
}

TEST(ByteBuffer, ABufferMovedFromIsEmptyAndGrowsAgain) {
  ByteBuffer a(ByteBuffer::kStepSprite);
  const char text[] = "0123456789";
  ASSERT_TRUE(a.Append(text, 10));
  ByteBuffer b = std::move(a);
  EXPECT_EQ(b.size(), 10);
  ByteBuffer c(ByteBuffer::kStepCData);
  c = std::move(b);
  // Both sources grow by kStepSprite again: the step stays with a moved-from buffer, and b had
  // taken it from a.
  for (ByteBuffer* moved : {&a, &b}) {
    EXPECT_EQ(moved->data(), nullptr);
    EXPECT_EQ(moved->capacity(), 0);
    EXPECT_EQ(moved->size(), 0);
    // Its memory went with the move: growing again takes a block of its own.
    ASSERT_TRUE(moved->Append(text, 10));
    EXPECT_EQ(moved->capacity(), ByteBuffer::kStepSprite);
    EXPECT_EQ(std::memcmp(moved->data(), text, 10), 0);
  }
  EXPECT_EQ(std::memcmp(c.data(), text, 10), 0);
}

TEST(ByteBuffer, ReadAtStaysWithinTheSize) {
  ByteBuffer b(ByteBuffer::kStepCData);
  const char text[] = "0123456789";
  b.Append(text, 10);
  char out[16] = {};
  struct Case {
    std::size_t offset, n;
    bool ok;
  };
  // The bound must hold without adding offset and n: 5 + (SIZE_MAX - 3) wraps round to 1, which
  // would look as if it fitted in 10. Reading nothing at offset 10, the very end, is allowed.
  const Case cases[] = {
      {0, 10, true},  {6, 4, true},         {6, 5, false},        {10, 0, true},
      {11, 0, false}, {0, SIZE_MAX, false}, {SIZE_MAX, 2, false}, {5, SIZE_MAX - 3, false},
  };
  for (const Case& c : cases) {
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(b.ReadAt(out, c.offset, c.n), c.ok) << c.offset << "+" << c.n;
    if (!c.ok) {
      EXPECT_EQ(out[0], 'x');
    }
  }
  ByteBuffer empty(ByteBuffer::kStepCData);
  // With no block even a read of nothing fails, unlike the read of nothing at the end of a filled
  // buffer.
  EXPECT_FALSE(empty.ReadAt(out, 0, 0));
}

TEST(ByteBuffer, CopyFromTakesTheCapacityAndClearKeepsIt) {
  ByteBuffer a(64);
  a.Append("hello", 5);
  ByteBuffer b(1024);
  b.CopyFrom(a);
  // The source's capacity replaces the target's, and the size is 0 although the bytes are there,
  // so they are compared through data().
  EXPECT_EQ(b.capacity(), 64);
  EXPECT_EQ(b.size(), 0);
  EXPECT_EQ(std::memcmp(b.data(), "hello", 5), 0);
  a.Clear();
  EXPECT_EQ(a.capacity(), 64);
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(a.data()[0], 0);
  a.Free();
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.capacity(), 0);
}

TEST(ByteBuffer, AppendFileTakesTheRestOfTheStream) {
  std::istringstream in(std::string("0123456789"));
  ByteBuffer b(ByteBuffer::kStepGlobalSave);
  b.Append("ab", 2);
  b.AppendFile(in);
  EXPECT_EQ(b.size(), 12);
  EXPECT_EQ(b.capacity(), 256);
  std::istringstream none;
  b.AppendFile(none);
  EXPECT_EQ(b.size(), 12);

  // A limit refuses a longer stream after reading one byte past it.
  for (const auto& [limit, ok] : {std::pair{10u, true}, {9u, false}, {0u, false}}) {
    std::istringstream ten(std::string("0123456789"));
    ByteBuffer c(ByteBuffer::kStepSaveImage);
    EXPECT_EQ(c.AppendFile(ten, limit), ok) << limit;
    if (ok) {
      EXPECT_EQ(c.size(), 10);
    }
  }
}

// A CData with two integer fields and a string, to drive the protocol.
class TwoFields : public CData {
 public:
  // Fields carry no names in the bytes, so Load must read them in the order in which Save appends
  // them.
  void Save() override {
    BeginSave();
    AppendInt32(a);
    AppendInt32(b);
    AppendString(s);
  }
  void Load() override {
    ReadInt32(a);
    ReadInt32(b);
    ReadString(s);
  }
  std::int32_t a = -1;
  std::int32_t b = -1;
  std::string s = "unchanged";
};

TEST(CData, ShortBlobsLeaveMissingFieldsAsTheyWere) {
  TwoFields f;
  // The first four bytes give a = 1, low byte first; b finds only two of its four.
  const std::uint8_t six[6] = {1, 0, 0, 0, 2, 0};
  f.LoadBlob(six, sizeof six);
  EXPECT_EQ(f.a, 1);
  EXPECT_EQ(f.b, -1);
  EXPECT_EQ(f.s, "unchanged");  // every later read fails too
  // The failed read of b still moves the cursor on by four, which keeps the string from being read
  // out of b's leftover bytes.
  EXPECT_GE(f.ReadCursor(), 8);
}

TEST(CData, SaveThenLoadRoundTrips) {
  TwoFields f;
  f.a = 0x12345678;
  f.b = -5;
  f.s = "\x83G\x83\x89";
  f.Save();
  EXPECT_EQ(f.BytesWritten(), f.Buffer().size());
  // Two integers, the string's length and its four bytes, with no terminator.
  EXPECT_EQ(f.Buffer().size(), 4 + 4 + 4 + 4);
  TwoFields g;
  g.LoadBlob(f.Buffer().data(), static_cast<std::size_t>(f.Buffer().size()));
  EXPECT_EQ(g.a, f.a);
  EXPECT_EQ(g.b, f.b);
  EXPECT_EQ(g.s, f.s);
}

TEST(CData, HostileStringLengthsReadNothing) {
  for (std::int32_t length : {-1, 0x7FFFFFFF, 5, static_cast<std::int32_t>(0x80000000u)}) {
    std::uint8_t blob[12] = {};
    // The length sits after the two integers and ends the blob, so even 5 asks for bytes that are
    // not there.
    std::memcpy(blob + 8, &length, 4);
    TwoFields f;
    f.LoadBlob(blob, sizeof blob);
    EXPECT_EQ(f.s, "unchanged") << length;
  }
}

TEST(CData, BeginSaveOnANeverSavedObjectWorks) {
  TwoFields f;
  EXPECT_EQ(f.Buffer().data(), nullptr);
  f.Save();
  EXPECT_EQ(f.Buffer().capacity(), 1024);
}

}  // namespace
}  // namespace quill
