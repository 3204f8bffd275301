#include <gtest/gtest.h>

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
  EXPECT_EQ(lzw.intTableEntry.number, 2u);
  EXPECT_EQ(lzw.intTableEntry.unpackedSize, 12u);
  EXPECT_EQ(lzw.EntryCount('l'), 0);
  const ArchiveMap& p = lzw.Entries('0').at(0);
  EXPECT_EQ(p.TargetLetter(), 'j');
  EXPECT_EQ(p.targetNumber, 3);
  EXPECT_EQ(p.dataFileFlag, 1);
  EXPECT_EQ(p.offset, 0u);  // the first entry of the second data file
  // One empty cache slot per picture and per animation.
  EXPECT_EQ(lzw.pictureCache.size(), 2u);
  EXPECT_EQ(lzw.animationCache.size(), 1u);
  EXPECT_EQ(lzw.pictureCache.at(1), nullptr);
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
