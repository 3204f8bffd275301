#include <gtest/gtest.h>

#include <string>

#include "text/kinsoku_sets.h"

namespace quill {
namespace {

TEST(KinsokuSets, SetsAreReadAfterTheirPrefixSkippingLineEnds) {
  KinsokuSets sets;
  const std::string ah = "AH:\x81\x42\x81\xFE\x81\x76";  // 。, a pair ending in 0xFE, 」
  sets.Load(ah, std::string("xxAL:\x81\x5B\0\x81\x45", 10), "\x81\x41\x81\x42");
  const struct {
    unsigned code;
    int breakClass;
    bool waits;
  } cases[] = {
      {0x8142, 1, true},   // 。: in "AH:", and the wait record's from byte 2 without a prefix
      {0x8176, 1, false},  // 」
      {0x81FE, 0, false},  // a pair ending in a line end is no character
      {0x815B, 2, false},  // ー
      {0x8145, 0, false},  // after the record's zero
      {0x8141, 0, false},  // the first pair of a record without a prefix
      {0x4148, 0, false},  // the prefix itself ("AH")
      {0x4281, 0, false},  // a pair straddling two characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sets.BreakClass(c.code), c.breakClass) << std::hex << c.code;
    EXPECT_EQ(sets.Waits(c.code), c.waits) << std::hex << c.code;
  }
}

TEST(KinsokuSets, AStricterMemberWinsAndALoadReplacesTheSets) {
  KinsokuSets sets;
  sets.Load("AH:\x81\x5B", "AL:\x81\x5B", "WC:\x81\x41");
  EXPECT_EQ(sets.BreakClass(0x815B), 2);
  EXPECT_TRUE(sets.Waits(0x8141));
  sets.Load("", "", "");
  EXPECT_EQ(sets.BreakClass(0x815B), 0);
  EXPECT_FALSE(sets.Waits(0x8141));
}

}  // namespace
}  // namespace quill
