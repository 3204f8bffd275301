#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "archive/lzw.h"
#include "kit/archive_writer.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes IndexOf(const std::vector<kit::ArchiveEntry>& entries) {
  kit::ArchivePairWriter pair;
  for (const auto& e : entries)
    pair.Add(e);
  Bytes index;
  std::vector<Bytes> data;
  pair.Build(index, data);
  return index;
}

kit::ArchiveEntry E(char letter, std::uint32_t number, std::size_t size = 4) {
  kit::ArchiveEntry e;
  e.letter = letter;
  e.number = number;
  e.bytes.assign(size, static_cast<std::uint8_t>(number));
  return e;
}

TEST(ArchiveIndex, RecordsAreFiledByLetterInFileOrder) {
  kit::ArchiveEntry patch = E('0', 9);
  patch.targetLetter = 'j';
  patch.targetNumber = 3;
  patch.dataFileFlag = 1;
  const Bytes index = IndexOf({E('a', 5), E('g', 1), E('b', 0), E('z', 1), E('a', 2), E('b', 1),
                               E('l', 1, 8), E('c', 0), E('l', 2, 12), patch, E('q', 0)});
  ASSERT_EQ(index.size(), 11 * kIndexRecordSize);
  LZW lzw;
  lzw.ParseArchiveIndex(index);
  ASSERT_EQ(lzw.EntryCount('a'), 2);
  EXPECT_EQ(lzw.Entries('a')[0].number, 5u);
  EXPECT_EQ(lzw.Entries('a')[1].number, 2u);
  // 'g' and unknown letters are dropped and shift nothing.
  EXPECT_EQ(lzw.EntryCount('g'), 0);
  EXPECT_EQ(lzw.EntryCount('z'), 0);
  EXPECT_EQ(lzw.EntryCount('b'), 2);
  EXPECT_EQ(lzw.Entries('b')[1].number, 1u);
  // The last 'l' record wins.
  EXPECT_EQ(lzw.IntTableEntry().number, 2u);
  EXPECT_EQ(lzw.IntTableEntry().unpackedSize, 12u);
  EXPECT_EQ(lzw.EntryCount('l'), 0);
  const ArchiveMap& p = lzw.Entries('0').at(0);
  EXPECT_EQ(p.TargetLetter(), 'j');
  EXPECT_EQ(p.targetNumber, 3);
  EXPECT_EQ(p.dataFileFlag, 1);
  EXPECT_EQ(p.offset, 0u);  // the first entry of the second data file
  // Each picture and animation has its slot, empty until it is loaded.
  EXPECT_TRUE(lzw.CachedPictures().empty());
  EXPECT_EQ(lzw.CachedPicture(1), nullptr);
  EXPECT_TRUE(lzw.HasAnimationSlot(0));
  EXPECT_FALSE(lzw.HasAnimationSlot(1));
  EXPECT_EQ(lzw.CachedAnimation(0), nullptr);
}

TEST(ArchiveIndex, AHandWrittenRecordGivesEachFieldFromItsOffset) {
  // One 27-byte record, little-endian, every field a value of its own so that a field read from
  // the wrong place shows.
  const Bytes record = {
      0xEF, 0xBE, 0xAD, 0xDE,  //  0 u32 reserved: 0xDEADBEEF, skipped
      0x2A, 0x01, 0x00, 0x00,  //  4 u32 number: 298
      0x00, 0x10, 0x00, 0x00,  //  8 u32 unpacked size: 4096
      0x34, 0x02, 0x00, 0x00,  // 12 u32 stored size: 564
      0x78, 0x56, 0x34, 0x12,  // 16 u32 offset in the data file: 0x12345678
      '0',                     // 20 type letter: a patch entry
      'b',                     // 21 target letter: it replaces a picture
      0x07, 0x00, 0x00, 0x00,  // 22 u32 target number: list index 7
      0x01,                    // 26 data-file flag: 1
  };
  ASSERT_EQ(record.size(), kIndexRecordSize);
  LZW lzw;
  lzw.ParseArchiveIndex(record);
  ASSERT_EQ(lzw.EntryCount('0'), 1);
  const ArchiveMap& e = lzw.Entries('0')[0];
  EXPECT_EQ(e.Letter(), '0');
  EXPECT_EQ(e.number, 298u);
  EXPECT_EQ(e.unpackedSize, 4096u);
  EXPECT_EQ(e.storedSize, 564u);
  EXPECT_EQ(e.offset, 0x12345678u);
  EXPECT_EQ(e.TargetLetter(), 'b');
  EXPECT_EQ(e.targetNumber, 7);
  EXPECT_EQ(e.dataFileFlag, 1);
  EXPECT_EQ(lzw.EntryCount('b'), 0);  // filed by its own letter, not by the one it replaces

  // A target number of 0xFFFFFFFF is -1, as in an entry that replaces nothing.
  Bytes script = record;
  script[20] = 'a';
  script[21] = 0;
  std::fill(script.begin() + 22, script.begin() + 26, 0xFF);
  lzw.ParseArchiveIndex(script);
  ASSERT_EQ(lzw.EntryCount('a'), 1);
  EXPECT_EQ(lzw.Entries('a')[0].TargetLetter(), '\0');
  EXPECT_EQ(lzw.Entries('a')[0].targetNumber, -1);
}

TEST(ArchiveIndex, EmptyIndexAndTrailingFragment) {
  LZW lzw;
  lzw.ParseArchiveIndex({});
  EXPECT_EQ(lzw.EntryCount('a'), 0);
  // A fragment shorter than a record is no entry (it would otherwise repeat the one before).
  Bytes index = IndexOf({E('a', 1)});
  index.insert(index.end(), index.begin(), index.begin() + 26);
  lzw.ParseArchiveIndex(index);
  EXPECT_EQ(lzw.EntryCount('a'), 1);
}

}  // namespace
}  // namespace quill
