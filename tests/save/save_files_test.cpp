#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/atomic_file_writer.h"
#include "resources/save_strings.h"
#include "save/save_slot_table.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/lock_holder.h"
#include "support/script_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFileWriter, AWriteThatFailsAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  test::TempDir dir;
  const std::string path = dir.Str() + "/save00.dat";
  const Bytes old = {1, 2, 3};
  const Bytes next(100, 9);
  using Step = platform::AtomicFileWriter::Step;
  struct Case {
    Step step;
    std::size_t bytes;
  };
  for (const Case c :
       {Case{Step::Open, 0}, Case{Step::Write, 0}, Case{Step::Write, 1}, Case{Step::Write, 50},
        Case{Step::Write, 99}, Case{Step::Flush, 0}, Case{Step::Rename, 0}}) {
    test::WriteFileBytes(path, old);
    platform::AtomicFileWriter w;
    w.FailAt(c.step, c.bytes);
    EXPECT_FALSE(w.Write(path, next)) << static_cast<int>(c.step) << " " << c.bytes;
    EXPECT_EQ(test::ReadFileBytes(path), old);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
  }
  platform::AtomicFileWriter w;
  EXPECT_TRUE(w.Write(path, next));
  EXPECT_EQ(test::ReadFileBytes(path), next);
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
  EXPECT_TRUE(w.Write(dir.Str() + "/new.dat", old));
  EXPECT_EQ(test::ReadFileBytes(dir.Str() + "/new.dat"), old);
  EXPECT_FALSE(w.Write(dir.Str() + "/no-such-folder/x.dat", old));
}

// What writes cut short by a kill left behind goes at the next start, however new: only the
// temporary files of the engine's own save files, and only while no other copy of the game runs
// on the folder (its files may be saves in progress).
TEST(SaveFolder, AStartThatHoldsTheFolderAloneRemovesEveryTemporaryFileOfOurs) {
  test::TempDir dir;
  test::WriteMinimalGame(dir.Str());
  const std::vector<std::pair<std::string, bool>> files = {
      {"save07.dat.Ab3xYz", true},   {"Qsave49.dat.000000", true},
      {"gsave00.dat.q1W2e3", true},  {"gsave00.dat.bak.ZZZZZZ", true},
      {"save07.dat", false},         {"save07.dat.Ab3xY", false},
      {"save07.dat.Ab3x-z", false},  {"save100.dat.Ab3xYz", false},
      {"Qsave50.dat.Ab3xYz", false}, {"notes.dat.Ab3xYz", false},
      {"gsave00.dat.damaged", false}};
  const auto writeFiles = [&] {
    for (const auto& [name, removed] : files)
      test::WriteFileBytes(dir.Str() + "/" + name, {1});
  };
  const auto expectAll = [&](bool removedOnesThere) {
    for (const auto& [name, removed] : files)
      EXPECT_EQ(std::filesystem::exists(dir.Str() + "/" + name), !removed || removedOnesThere)
          << name;
  };

  // Another copy runs on the folder: a second one and a third, started while it runs (or while
  // the second runs alone), leave every file and say why.
  auto first = std::make_unique<test::HeadlessGame>(dir.Str());
  ASSERT_TRUE(first->StartUp());
  writeFiles();
  auto second = std::make_unique<test::HeadlessGame>(dir.Str());
  testing::internal::CaptureStderr();
  ASSERT_TRUE(second->StartUp());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("another copy of the game is running on "
                                                        "the save folder " +
                                                        dir.Str()),
            std::string::npos);
  expectAll(true);
  first.reset();
  ASSERT_TRUE(test::HeadlessGame(dir.Str()).StartUp());
  expectAll(true);

  // Alone on the folder: every temporary file of ours goes at once, nothing else does.
  second.reset();
  test::HeadlessGame alone(dir.Str());
  ASSERT_TRUE(alone.StartUp());
  expectAll(false);
}

TEST(SaveSlotTable, TheDefinitionGivesTheLabelThePatternAndTheFiveColours) {
  // Label "ab", then sixteen two-byte numbers (h, l) = h × 254 + l, with 0xFF standing for 0.
  std::string record = "ab\xC9";
  const int pairs[16][2] = {{0xFF, 5},    {0xFF, 0xFF}, {1, 2},          {0xFF, 10},
                            {0xFF, 20},   {0xFF, 30},   {0xFF, 40},      {0xFF, 50},
                            {0xFF, 0xFF}, {0xFF, 0xFF}, {0xFF, 255 - 1}, {0xFF, 1},
                            {0xFF, 2},    {0xFF, 3},    {0xFF, 4},       {0xFF, 0xFF}};
  for (const auto& p : pairs) {
    record += static_cast<char>(p[0]);
    record += static_cast<char>(p[1]);
  }
  SaveSlotTable t;
  t.ParseDefinition(record);
  EXPECT_EQ(t.emptyLabel, "ab");
  EXPECT_EQ(t.backgroundPicture, 5);
  // (0, 256 mod 256 = 0, 10): red in the low byte.
  EXPECT_EQ(t.emptyThumbnailColour, 0x0A0000u);
  EXPECT_EQ(t.slotTextColour, 0x281E14u);
  EXPECT_EQ(t.newMarkColour, 0x000032u);
  EXPECT_EQ(t.rowColour, 0x0201FEu);
  EXPECT_EQ(t.highlightColour, 0x000403u);
  EXPECT_EQ(t.slotThumbnails.size(), 100u);
  // Without the 201 byte the label stays and the numbers start at the first byte.
  SaveSlotTable u;
  u.emptyLabel = "kept";
  u.ParseDefinition(std::string("\xFF\x07", 2));
  EXPECT_EQ(u.emptyLabel, "kept");
  EXPECT_EQ(u.backgroundPicture, 7);
}

// A slot file written byte by byte: version, thumbnail, title, description, then the start of
// the executive blob (its length and the time stamp).
Bytes SlotFile(std::int32_t version, const Bytes& thumbnail, const std::string& title,
               const std::string& description, const std::string& stamp) {
  Bytes b;
  const auto put = [&](std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  };
  const auto text = [&](const std::string& s) {
    put(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  put(version);
  put(static_cast<std::int32_t>(thumbnail.size()));
  b.insert(b.end(), thumbnail.begin(), thumbnail.end());
  text(title);
  text(description);
  put(static_cast<std::int32_t>(4 + stamp.size()));
  text(stamp);
  return b;
}

struct SlotGame : test::ScriptGame {
  SlotGame() : ScriptGame({{0, "@idle\nWait 1000\nGotoLine @idle\n"}}, Options()) {}
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.keys = {{"VR:", 7}};
    return o;
  }
  std::string Path(const char* name) { return Engine().startup.SaveFolder() + "/" + name; }
};

TEST(ScanSaveSlots, SlotFilesFillTheTablesAndTheNewestSave) {
  SlotGame g;
  MainExecutive& e = g.Engine();
  const std::time_t now = std::time(nullptr);
  test::WriteFileBytes(g.Path("save00.dat"),
                       SlotFile(7, {1, 2, 3, 4, 5, 6}, "Title", "", "[09:05 2011,03/07]"));
  test::WriteFileBytes(g.Path("save05.dat"), SlotFile(8, {}, "x", "y", "z"));
  test::WriteFileBytes(g.Path("save07.dat"),
                       SlotFile(7, {}, "Second", std::string("De\0sc", 5), "s"));
  test::WriteFileBytes(g.Path("Qsave02.dat"), SlotFile(7, {9}, "Quick", "Q", "q"));
  // A stamp length larger than the file: the entry is made, without the stamp.
  Bytes cut = SlotFile(7, {}, "Cut", "C", "abc");
  cut[cut.size() - 7] = 0x7F;
  test::WriteFileBytes(g.Path("save09.dat"), cut);
  test::SetFileTime(g.Path("save00.dat"), now - 300);
  test::SetFileTime(g.Path("save07.dat"), now - 100);
  test::SetFileTime(g.Path("save09.dat"), now - 200);
  test::SetFileTime(g.Path("Qsave02.dat"), now - 200);

  e.savedGames.ScanSlots();
  const SaveSlotTable& n = e.savedGames.Slots().numberedSlots;
  const SaveSlotTable& q = e.savedGames.Slots().quickSlots;
  ASSERT_EQ(n.slotStates.size(), 100u);
  ASSERT_EQ(q.slotStates.size(), 50u);
  EXPECT_EQ(n.foundCount, 4);
  EXPECT_EQ(n.dataCount, 3);
  EXPECT_EQ(q.foundCount, 1);
  EXPECT_EQ(n.slotStates[0], 1);
  EXPECT_EQ(n.stampTexts[0], "[09:05 2011,03/07]");
  EXPECT_EQ(n.slotTitles[0], "Title");
  EXPECT_EQ(n.slotDescriptions[0], std::string("Title") + resources::kFullWidthSpace);
  EXPECT_EQ(n.slotThumbnails[0].capacity(), 6);
  EXPECT_EQ(n.slotThumbnails[0].data()[5], 6);
  EXPECT_EQ(n.slotStates[5], -1);
  EXPECT_EQ(n.stampTexts[5], resources::kOtherVersionSaveText);
  EXPECT_EQ(n.slotThumbnails[5].capacity(), 0);
  EXPECT_EQ(n.slotStates[1], 0);
  EXPECT_EQ(n.stampTexts[1], n.emptyLabel);
  EXPECT_EQ(n.slotDescriptions[7], "De");  // up to the first zero byte
  EXPECT_EQ(n.slotStates[9], 1);
  EXPECT_EQ(n.slotTitles[9], "Cut");
  EXPECT_EQ(n.stampTexts[9], "");
  EXPECT_EQ(n.slotNumbers[42], 42);
  EXPECT_EQ(n.slotPaths[42], g.Path("save42.dat"));
  // Slot 7 is the newest of all; the quick table's newest is not newer than it.
  EXPECT_EQ(e.savedGames.Slots().newestSlot, 7);
  EXPECT_EQ(n.latestIndex, 7);
  EXPECT_EQ(q.latestIndex, -1);

  test::SetFileTime(g.Path("Qsave02.dat"), now);
  e.savedGames.ScanSlots();
  EXPECT_EQ(e.savedGames.Slots().newestSlot, 102);
  EXPECT_EQ(q.latestIndex, 2);
  EXPECT_EQ(q.slotTitles[2], "Quick");

  // Without any file a scan keeps the newest slot it found before.
  for (const auto& entry : std::filesystem::directory_iterator(e.startup.SaveFolder())) {
    if (entry.path().extension() == ".dat" && entry.path().filename() != "gsave00.dat")
      std::filesystem::remove(entry.path());
  }
  e.savedGames.ScanSlots();
  EXPECT_EQ(n.dataCount, 0);
  EXPECT_EQ(n.latestIndex, -1);
  EXPECT_EQ(e.savedGames.Slots().newestSlot, 102);
  EXPECT_EQ(n.slotThumbnails[0].capacity(), 0);
}

// Two copies of the game that quick-save at once never take the same free slot: the choice of
// the slot and its write are one step, kept apart from the other copy's.
TEST(QuickSave, TheFreeSlotIsChosenAndWrittenWhileNoOtherCopyWrites) {
  test::TempDir dir;
  test::WriteMinimalGame(dir.Str());
  test::HeadlessGame game(dir.Str());
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  const Bytes image = {1, 2, 3, 4};
  e.savedGames.SetImage(image);
  const std::string slot0 = dir.Str() + "/Qsave00.dat";
  const std::string slot1 = dir.Str() + "/Qsave01.dat";

  // The other copy is choosing Qsave00 and writing it.
  test::LockHolder other(dir.Str(), true);
  std::thread save([&] { e.QuickSave(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(slot0));
  test::WriteFileBytes(slot0, {9});
  other.Release();
  save.join();
  EXPECT_EQ(test::ReadFileBytes(slot0), Bytes{9});
  EXPECT_EQ(test::ReadFileBytes(slot1), image);
}

}  // namespace
}  // namespace quill
