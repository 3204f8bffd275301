/*
 * Checks the archive reader against real files on disk: a test fills a kit game with entries,
 * writes it to a temporary folder, opens that folder with an LZW and compares what comes back byte
 * for byte. Later tests delete files, overwrite bytes or edit index records, and expect either the
 * error text of a file that cannot be opened or a plain "not read" result. The last tests turn
 * entry contents into tables, lists and names, with counts larger than the entry can back. Entries
 * must be added before the game is written, since the reader sees just the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "archive/data_table_readers.h"
#include "archive/lzw.h"
#include "kit/data_tables.h"
#include "kit/sample_content.h"
#include "kit/script_assembler.h"
#include "resources/engine_strings.h"
#include "script/script_exception.h"
#include "support/engine_texts.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives predictable content in runs of seven equal bytes, so packing has something to gain, while
// another seed gives other bytes. Filled(10, 1) is seven bytes of 31 and three of 62; with seed 2
// the runs are 62 and 93, so an entry mistaken for its neighbour shows up.
Bytes Filled(std::size_t n, int seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i)
    b[i] = static_cast<std::uint8_t>((i / 7 + seed) * 31);
  return b;
}

// Opens the archives of folder; the exception's text, or empty when they opened.
std::string OpenError(LZW& lzw, const std::string& folder) {
  // Turns the exception into a string so that a test can compare success and each failure with one
  // EXPECT_EQ. Other exception types pass through and fail the test.
  try {
    lzw.OpenArchivesAndStartScript(folder);
  } catch (const ScriptException& e) {
    return e.What();
  }
  return {};
}

// GoogleTest builds a new fixture object for each test, so the folder, the kit game and the reader
// start fresh and damage done in one test cannot reach the next.
class Archives : public ::testing::Test {
 protected:
  // Call it after the last Add or AddPatch: what is added later is not in the files. The ASSERT
  // ends just this helper, so the test body would run on after a failed opening.
  void Open() {
    game.Write(folder.Str());
    ASSERT_EQ(OpenError(lzw, folder.Str()), "");
  }
  void Corrupt(const char* name, std::size_t offset, std::uint8_t byte) {
    std::fstream f(folder.Str() + "/" + name, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.put(static_cast<char>(byte));
  }

  test::TempDir folder;
  test::KitGame game;
  LZW lzw;
};

TEST_F(Archives, EveryLetterRoundTrips) {
  // 'a' and 'l' are left out because they are read in their own ways, through LoadScript and
  // ReadIntTable.
  const std::string letters = "bcdefhijkmnopqtuv";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The size depends on the letter's place in the string, 10 for 'b', 11 for 'c' and so on, so
    // content filed under the wrong letter differs in length.
    game.archives.Add(letters[i], 0, Filled(10 + i, 1));
    game.archives.Add(letters[i], 7, Filled(5000 + i, 2));
  }
  const Bytes script12 = kit::AssembleScript("SetVar $1 3\nWait 5\n").bytes;
  game.archives.Add('a', 12, script12);
  game.archives.Add('a', 14, Filled(300, 3));  // no record stream
  game.archives.Add('l', 0, Filled(12, 4));
  Open();
  for (const char letter : letters) {
    ASSERT_EQ(lzw.EntryCount(letter), 2) << letter;
    Bytes out;
    // The second argument is the place in the letter's list, not the entry's number: the entry
    // numbered 7 is read as 1. Both 2, one past the end, and -1 must give 0.
    ASSERT_EQ(lzw.ReadLetterEntry(letter, 1, out), 1) << letter;
    EXPECT_EQ(out, Filled(5000 + letters.find(letter), 2)) << letter;
    EXPECT_EQ(lzw.Entries(letter)[1].number, 7u);
    // Reading the 5000-byte entry first and the short one second into the same vector shows that
    // the output shrinks to the new content and keeps no old tail.
    ASSERT_EQ(lzw.ReadLetterEntry(letter, 0, out), 1) << letter;
    EXPECT_EQ(out, Filled(10 + letters.find(letter), 1)) << letter;
    EXPECT_EQ(lzw.ReadLetterEntry(letter, 2, out), 0) << letter;
    EXPECT_EQ(lzw.ReadLetterEntry(letter, -1, out), 0) << letter;
  }
  // Pictures are packed: their stored size is smaller than the content.
  EXPECT_LT(lzw.Entries('b')[1].storedSize, lzw.Entries('b')[1].unpackedSize);
  // 'd' is stored as it is, so both sizes agree; its reads take the path without unpacking.
  EXPECT_EQ(lzw.Entries('d')[1].storedSize, lzw.Entries('d')[1].unpackedSize);
  // Scripts are found by number.
  ASSERT_EQ(lzw.LoadScript(12), 1);
  EXPECT_EQ(lzw.ScriptBytes(), script12);
  EXPECT_EQ(lzw.ScriptLines().LineCount(), 2);
  EXPECT_EQ(lzw.LoadScript(13), 0);
  EXPECT_EQ(lzw.LoadScript(14), 0);        // a damaged script is refused like a missing one
  EXPECT_EQ(lzw.ScriptBytes(), script12);  // a failed load keeps the script
  EXPECT_EQ(lzw.ScriptLines().LineCount(), 2);
  // Script 0 comes with the kit game and is empty here. Loading it succeeds, and the current line
  // is at once the end line, so an empty script is not a missing one.
  ASSERT_EQ(lzw.LoadScript(0), 1);
  EXPECT_TRUE(lzw.ScriptBytes().empty());
  EXPECT_TRUE(lzw.ScriptLines().CurrentLine().IsEndLine());
  std::vector<std::int32_t> layers;
  lzw.ReadIntTable(layers);
  // The twelve bytes added for 'l' make three 4-byte values.
  EXPECT_EQ(layers.size(), 3u);
}

TEST_F(Archives, EntriesAreFollowedByAZeroByte) {
  game.archives.Add('d', 0, Filled(9, 1));
  game.archives.Add('e', 0, Filled(9, 1));
  Open();
  // 'd' is raw and 'e' is packed, so both ways of filling the work buffer are checked. The
  // returned length, 9, leaves out the extra zero at index 9, and the buffer must hold at least
  // ten bytes.
  for (const auto& [letter, packed] : {std::pair{'d', 0}, std::pair{'e', 1}}) {
    ASSERT_EQ(lzw.ReadEntry(lzw.Entries(letter)[0], LZW::kGroupScripts, packed), 9);
    ASSERT_GE(lzw.WorkBuffer().size(), 10u);
    EXPECT_EQ(lzw.WorkBuffer()[9], 0) << letter;
  }
}

TEST_F(Archives, TheDataFileFlagChoosesThePictureFile) {
  game.archives.Add('b', 0, Filled(100, 1), 0);
  game.archives.Add('b', 1, Filled(100, 2), 1);
  game.archives.Add('n', 0, Filled(100, 3), 1);
  Open();
  Bytes out;
  ASSERT_EQ(lzw.ReadLetterEntry('b', 1, out), 1);
  EXPECT_EQ(out, Filled(100, 2));
  ASSERT_EQ(lzw.ReadLetterEntry('n', 0, out), 1);
  EXPECT_EQ(out, Filled(100, 3));
  // Both flag-1 entries live in dPia.dat, the flag-0 one alone in dPi.dat.
  EXPECT_EQ(lzw.Entries('b')[1].offset, 0u);
  // Offsets count within one data file. The second entry of dPia.dat therefore starts where the
  // packed bytes of the first end, whatever dPi.dat holds.
  EXPECT_EQ(lzw.Entries('n')[0].offset, lzw.Entries('b')[1].storedSize);
  std::filesystem::remove(folder.Str() + "/dPia.dat");
  LZW without;
  // A missing second picture file does not stop the opening; just the entries flagged for it
  // become unreadable.
  ASSERT_EQ(OpenError(without, folder.Str()), "");
  EXPECT_EQ(without.ReadLetterEntry('b', 0, out), 1);
  EXPECT_EQ(without.ReadLetterEntry('b', 1, out), 0);
}

TEST_F(Archives, TheSoundIndexIsTheFileWithoutTheH) {
  game.archives.Add('j', 0, Filled(50, 1));
  game.archives.Add('k', 0, Filled(60, 2));
  game.archives.Add('u', 0, Filled(70, 3));
  Open();
  Bytes out;
  ASSERT_EQ(lzw.ReadVoice(0, out), 1);
  EXPECT_EQ(out, Filled(50, 1));
  ASSERT_EQ(lzw.ReadSoundEffect(0, out), 1);
  EXPECT_EQ(out, Filled(60, 2));
  ASSERT_EQ(lzw.ReadBgmStream(0, out), 1);
  EXPECT_EQ(out, Filled(70, 3));
  EXPECT_EQ(lzw.ReadVoice(1, out), 0);
  // The sound data is raw: dSoh.dat holds the clips back to back.
  EXPECT_EQ(std::filesystem::file_size(folder.Str() + "/dSoh.dat"), 180u);
  std::filesystem::remove(folder.Str() + "/dSo.dat");
  LZW without;
  // Unlike in the script and picture pairs, the name without the h is the index here, so its loss
  // fails the opening as the loss of dSch.dat or dPih.dat does.
  EXPECT_EQ(OpenError(without, folder.Str()), test::CannotOpenText(folder.Str() + "/dSo.dat"));
}

TEST_F(Archives, PatchEntriesReplaceVoicesAndStreams) {
  game.archives.Add('j', 0, Filled(50, 1));
  game.archives.Add('j', 1, Filled(50, 2));
  game.archives.Add('u', 0, Filled(70, 3));
  game.archives.Add('k', 0, Filled(60, 4));
  // Two patches for voice 1: the first wins. Effects are never patched.
  game.archives.AddPatch('j', 1, Filled(40, 5));
  game.archives.AddPatch('j', 1, Filled(40, 6));
  game.archives.AddPatch('u', 0, Filled(30, 7));
  game.archives.AddPatch('k', 0, Filled(20, 8));
  // A patch is looked up by the entry it replaces, and with two voices in the index there is no
  // voice 5 to replace. The read below must still give 0.
  game.archives.AddPatch('j', 5, Filled(20, 9));  // replaces nothing, adds nothing
  Open();
  EXPECT_TRUE(lzw.PatchLoaded());
  Bytes out;
  ASSERT_EQ(lzw.ReadVoice(1, out), 1);
  EXPECT_EQ(out, Filled(40, 5));
  ASSERT_EQ(lzw.ReadVoice(0, out), 1);
  EXPECT_EQ(out, Filled(50, 1));
  ASSERT_EQ(lzw.ReadBgmStream(0, out), 1);
  EXPECT_EQ(out, Filled(30, 7));
  ASSERT_EQ(lzw.ReadSoundEffect(0, out), 1);
  EXPECT_EQ(out, Filled(60, 4));
  EXPECT_EQ(lzw.ReadVoice(5, out), 0);

  // Without the patch index the pair is silently absent.
  std::filesystem::remove(folder.Str() + "/patch01.dat");
  LZW unpatched;
  ASSERT_EQ(OpenError(unpatched, folder.Str()), "");
  EXPECT_FALSE(unpatched.PatchLoaded());
  ASSERT_EQ(unpatched.ReadVoice(1, out), 1);
  EXPECT_EQ(out, Filled(50, 2));
}

TEST_F(Archives, MissingFilesAndScripts) {
  game.Write(folder.Str());
  const std::string f = folder.Str();
  // The system file and the three indexes are required. Each is removed from its own copy, so the
  // error must name that one file.
  for (const char* name : {"dSy.dat", "dSch.dat", "dPih.dat", "dSo.dat"}) {
    test::TempDir copy;
    std::filesystem::copy(f, copy.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.Str() + "/" + name);
    LZW l;
    EXPECT_EQ(OpenError(l, copy.Str()), test::CannotOpenText(copy.Str() + "/" + name)) << name;
  }
  // Data files that do not open leave their entries unreadable; without dSc.dat there is
  // no script 0.
  std::filesystem::remove(f + "/dSc.dat");
  LZW noScripts;
  EXPECT_EQ(OpenError(noScripts, f), resources::kNoStartScript);
  test::TempDir other;
  test::KitGame noStart;
  noStart.archives = {};
  noStart.archives.Add('a', 1, {});
  noStart.Write(other.Str());
  LZW l;
  // Script 1 is first in the list, yet the opening fails: the start script is found by number 0,
  // not by position.
  EXPECT_EQ(OpenError(l, other.Str()), resources::kNoStartScript);
}

TEST_F(Archives, DamagedHeadersAreReportedLikeMissingFiles) {
  struct Case {
    const char* file;
    std::size_t offset;
    std::uint8_t byte;
  };
  // A digit byte that is no digit; a stored size far beyond the file.
  const Case cases[] = {{"dSch.dat", 3, 'x'},
                        {"dPih.dat", 8, 0x01 ^ 0xA5},
                        {"dSy.dat", 12, 'a'},
                        {"dSo.dat", 15, 0x20}};
  for (const Case& c : cases) {
    test::TempDir copy;
    game.Write(copy.Str());
    // Opening with both in and out keeps the existing content, so one byte changes and the rest of
    // the file stays as written.
    std::fstream file(copy.Str() + "/" + c.file, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(c.offset));
    file.put(static_cast<char>(c.byte));
    // Closing flushes the byte to disk before the reader opens the file; otherwise it could still
    // read the undamaged header.
    file.close();
    LZW l;
    EXPECT_EQ(OpenError(l, copy.Str()), test::CannotOpenText(copy.Str() + "/" + c.file)) << c.file;
  }
}

TEST_F(Archives, DamagedSystemFileSections) {
  game.system.sectionA.assign(10, 1);
  game.Write(folder.Str());
  const std::string path = folder.Str() + "/dSy.dat";
  const auto size = std::filesystem::file_size(path);
  // The first section claims more bytes than the file holds.
  std::filesystem::resize_file(path, size - 9);
  LZW l;
  // The file is present, but a section cut short is reported with the same text as an absent file.
  EXPECT_EQ(OpenError(l, folder.Str()), test::CannotOpenText(path));
}

TEST_F(Archives, DamagedEntriesAreUnreadable) {
  game.archives.Add('d', 0, Filled(20, 1));
  game.archives.Add('j', 0, Filled(20, 1));
  game.archives.Add('b', 0, Filled(2000, 1));
  Open();
  Bytes out;
  // Stored bytes beyond the unpacked size, an offset past the end, an entry that runs off its
  // file, a packed entry whose content claims more than its bytes can give.
  ArchiveMap e = lzw.Entries('d')[0];
  // e is a copy, so the index inside lzw stays intact and each case starts again from a good
  // record. Here 21 stored bytes would have to fit 20 unpacked ones.
  e.storedSize = e.unpackedSize + 1;
  EXPECT_EQ(lzw.ReadEntry(e, LZW::kGroupScripts, 0), -1);
  e = lzw.Entries('d')[0];
  e.offset = 1u << 30;
  EXPECT_EQ(lzw.ReadEntry(e, LZW::kGroupScripts, 0), -1);
  e = lzw.Entries('d')[0];
  // Both sizes are raised together so that the check of stored against unpacked size passes and
  // the end of the file has to refuse the entry.
  e.storedSize = e.unpackedSize = 0xFFFFFFF0u;
  EXPECT_EQ(lzw.ReadEntry(e, LZW::kGroupScripts, 0), -1);
  e = lzw.Entries('b')[0];
  e.unpackedSize = 0xFFFFFFFFu;
  EXPECT_EQ(lzw.ReadEntry(e, LZW::kGroupPictures, 1), 2000);
  // Bounds the memory by what the stored bytes can yield, not by the claimed 4 GiB. At best a flag
  // byte and eight 2-byte references, 17 bytes, give 8 x 18 = 144 bytes, under 9 for each stored
  // byte; the 1 is the closing zero.
  EXPECT_LE(lzw.WorkBuffer().size(), e.storedSize * 9 + 1);
  lzw.FreeWorkBuffers();
  EXPECT_TRUE(lzw.WorkBuffer().empty());
}

TEST_F(Archives, DataTables) {
  game.archives.Add('l', 0, Filled(10, 1));  // ten bytes: two values
  game.archives.Add('q', 0, kit::EncodeTableList({{{1, 2, 3}, {4, 5, 6}}, {}, {{}, {}}}));
  game.archives.Add('q', 1, kit::EncodeTableList({{{9}}}));  // only the first counts
  game.archives.Add('t', 0,
                    kit::EncodeKeyedLists({{2, {10, 11}}, {9, {5}}, {2, {20, 21, 22, 23}}}));
  game.archives.Add('v', 0, kit::EncodePairList({{1, 2}, {3, 4}}));
  game.archives.Add('v', 1, kit::EncodePairList({{5, 6}, {7, 8}, {9, 10}}));
  game.archives.Add('h', 0, kit::EncodeName("bgm01.ogg"));
  game.archives.Add('h', 1, Bytes{'a', 'b', 'c'});  // no zero byte of its own
  game.archives.Add('i', 0, kit::EncodeName("op.mpg"));
  Open();
  std::vector<std::int32_t> layers;
  lzw.ReadIntTable(layers);
  // Two 4-byte values use eight of the ten bytes; the two left over are dropped.
  EXPECT_EQ(layers.size(), 2u);
  std::vector<IntTable> tables;
  lzw.ReadTableList(tables);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0], (IntTable{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_TRUE(tables[1].empty());            // R = 0: no rows
  EXPECT_EQ(tables[2], (IntTable{{}, {}}));  // C = 0: rows without values
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> arrays{{1, {}}, {2, {}}};
  lzw.ReadKeyedLists(arrays);
  // A value already set is kept. The first list for array 2 sets 10 and 11 at indexes 0 and 1; the
  // second list, 20 to 23, then adds just 22 and 23 at indexes 2 and 3.
  EXPECT_EQ(arrays[2], (std::map<std::int32_t, std::int32_t>{{0, 10}, {1, 11}, {2, 22}, {3, 23}}));
  EXPECT_EQ(arrays.size(), 2u);  // array 9 does not exist and is not made
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  lzw.ReadPairLists(pairs);
  // Pair lists from both 'v' entries are joined in entry order, whereas table lists are taken from
  // the first 'q' entry alone.
  EXPECT_EQ(pairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                       {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}));
  lzw.ReadBgmFileNames();
  lzw.ReadMovieFileNames();
  EXPECT_EQ(lzw.System().bgmFileNames, (std::vector<std::string>{"bgm01.ogg", "abc"}));
  EXPECT_EQ(lzw.System().movieFileNames, (std::vector<std::string>{"op.mpg"}));
}

TEST_F(Archives, CountsLargerThanTheirEntryStopTheReading) {
  Bytes tables = kit::EncodeTableList({{{1, 2}}});
  tables[4] = 0xFF;  // columns: 255 values a row, the entry holds two
  Bytes bigRows = kit::EncodeTableList({{{}}});
  bigRows[8] = bigRows[9] = bigRows[10] = bigRows[11] = 0xFF;  // 4 billion empty rows
  Bytes lists = kit::EncodeKeyedLists({{1, {7, 8}}});
  lists[4] = 0xFF;
  Bytes pairs = kit::EncodePairList({{1, 2}});
  // Sets the top byte of the little-endian count, turning 1 into 0x7F000001 pairs while the entry
  // still holds one.
  pairs[3] = 0x7F;
  game.archives.Add('q', 0, tables);
  game.archives.Add('t', 0, lists);
  game.archives.Add('v', 0, pairs);
  game.archives.Add('v', 1, kit::EncodePairList({{3, 4}}));
  Open();
  std::vector<IntTable> t;
  lzw.ReadTableList(t);
  ASSERT_EQ(t.size(), 1u);
  // The table stays in the list so that later tables would keep their places, but a row that
  // cannot be filled is not added, not even in part.
  EXPECT_TRUE(t[0].empty());
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> arrays{{1, {}}};
  lzw.ReadKeyedLists(arrays);
  // Here the values that are present do count: the list claims 255, and the two that fit are kept.
  EXPECT_EQ(arrays[1], (std::map<std::int32_t, std::int32_t>{{0, 7}, {1, 8}}));
  std::vector<std::pair<std::int32_t, std::int32_t>> p;
  lzw.ReadPairLists(p);
  // The overlong count ends the reading of its own entry; the next 'v' entry is still read and
  // gives {3, 4}.
  EXPECT_EQ(p, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {3, 4}}));

  test::TempDir other;
  test::KitGame rows;
  // Needs a game of its own, because just the first 'q' entry is read and the one above already
  // fills that place.
  rows.archives.Add('q', 0, bigRows);
  rows.Write(other.Str());
  LZW l;
  ASSERT_EQ(OpenError(l, other.Str()), "");
  t.clear();
  l.ReadTableList(t);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_LE(t[0].size(), bigRows.size());
}

TEST(DataTables, EmptyRowsAreBoundedByTheEntry) {
  // Many tables of 4 billion rows without values each.
  Bytes bytes = kit::EncodeIntList({1000});
  for (int t = 0; t < 1000; ++t)
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  std::vector<IntTable> tables;
  ParseTableList(bytes, tables);
  EXPECT_EQ(tables.size(), 1000u);
  std::size_t rows = 0;
  for (const IntTable& t : tables)
    rows += t.size();
  // The bound covers the tables together. The input is about 8,000 bytes, so a limit applied to
  // each table separately would still let through about 1000 x 8,000 = 8 million rows.
  EXPECT_LE(rows, bytes.size());
}

TEST_F(Archives, NoTablesAtAll) {
  Open();
  std::vector<IntTable> t;
  lzw.ReadTableList(t);
  EXPECT_TRUE(t.empty());
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> arrays{{1, {{0, 5}}}};
  lzw.ReadKeyedLists(arrays);
  // Without 't' entries the caller's arrays keep the values they came with; they are not cleared.
  EXPECT_EQ(arrays[1], (std::map<std::int32_t, std::int32_t>{{0, 5}}));
  std::vector<std::int32_t> layers;
  lzw.ReadIntTable(layers);
  EXPECT_TRUE(layers.empty());
}

}  // namespace
}  // namespace quill
