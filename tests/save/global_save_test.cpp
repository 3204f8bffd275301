#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "dialogs/tab_dialog.h"
#include "resources/engine_strings.h"
#include "resources/save_strings.h"
#include "save/global_save_file.h"
#include "save/put_bytes.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/lock_holder.h"
#include "support/slowdown.h"
#include "support/temp_dir.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

// A game with three global variables, ten seen-picture flags and two scripts; the second holds
// in a loop after its text.
class GlobalSaveTest : public ::testing::Test {
 protected:
  GlobalSaveTest() {
    test::KitGame kit;
    kit.system.keys = {{"W:", 1280}, {"H:", 720}, {"L:", 10}, {"VR:", 7}, {"GV:", 3}, {"BV:", 10}};
    kit.scripts[0] = "SaveGlobal\nCallScript 1\n";
    kit.scripts[1] = "> text\n@halt\nGotoLine @halt\n";
    kit.Write(dir.Str());
  }

  std::unique_ptr<test::HeadlessGame> Start() {
    auto game = std::make_unique<test::HeadlessGame>(dir.Str());
    started = game->StartUp();
    return game;
  }
  // A game of one page that waits for its click, started and shown.
  std::unique_ptr<test::HeadlessGame> StartOnAPageWaitingForItsClick() {
    test::KitGame kit;
    kit.system.keys = {{"W:", 1280}, {"H:", 720}, {"L:", 10}, {"VR:", 7}, {"GV:", 3}, {"BV:", 10}};
    kit.scripts[0] = "MsgWindowShow\n> text\nClickWait\n@halt\nGotoLine @halt\n";
    kit.Write(dir.Str());
    auto game = Start();
    game->RunPasses(5);
    return game;
  }
  std::string Path() const { return dir.Str() + "/gsave00.dat"; }
  std::vector<std::uint8_t> File() const {
    std::ifstream in(Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Rewrite(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The read-mark maps follow the version, the counter, fields 3 to 11 (13 ints) and the map
  // count; the seen-picture bytes follow two maps and the global variables (4 slots).
  static constexpr std::size_t kMarks = 4 * (2 + 13 + 1);
  static std::size_t SeenOffset(std::size_t marks0, std::size_t marks1) {
    return kMarks + 4 + marks0 + 4 + marks1 + 4 * 4;
  }

  test::TempDir dir;
  bool started = false;
};

TEST_F(GlobalSaveTest, EverythingComesBackAtTheNextStart) {
  {
    auto game = Start();
    ASSERT_TRUE(started);
    MainExecutive& e = game->Engine();
    EXPECT_EQ(e.globalSave.StartCounter(), 0);
    e.variables.SetGlobalValue(0, 300);
    e.variables.SetGlobalValue(3, -1);
    e.readMarks.SetMark(1, 3, 1);
    e.readMarks.SetMark(1, 5, 0);
    e.lzw.SetPictureSeenFlag(8, 1);
    e.lzw.SetPictureSeenFlag(9, 1);
    e.playerSettings.SetTextSpeedMenuId(32779);
    e.playerSettings.SetVoiceSwitch(0);
    e.playerSettings.SetBgmSwitch(0);
    e.fastForward.SetSkipUnread(1);
    e.sound.SetBgmVolume(-5000);
    e.sound.SetSkipVoiceOnPage(1);
    e.textWin.AutoAdvance().SetWaitPerChar(90);
    test::ChangeTextOptions(e.textWin, [](TextOptions& o) {
      o.transparency = 77;
      o.textColour = 0x123456;
      o.customEdgeColours[15] = 0xABCDEF;
    });
    e.playerSettings.SetConfirmExit(0);
    e.SaveGlobalData();
  }
  const std::vector<std::uint8_t> bytes = File();
  // Script 0's map is empty (n = 0); script 1's highest key is 5 and only key 3 is read.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + kMarks - 4, bytes.begin() + kMarks + 13),
            (std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 1, 0, 0}));
  const std::size_t seen = SeenOffset(0, 5);
  EXPECT_EQ(bytes[seen], 0);
  EXPECT_EQ(bytes[seen + 1], 0b11);  // flags 8 and 9: bits 0 and 1 of the second byte

  auto game = Start();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  EXPECT_EQ(e.globalSave.StartCounter(), 1);
  // The whole value survives, not only its low byte.
  EXPECT_EQ(e.variables.GlobalValue(0), 300);
  EXPECT_EQ(e.variables.GlobalValue(3), -1);
  EXPECT_EQ(e.readMarks.Mark(1, 3), 1);
  EXPECT_EQ(e.readMarks.Mark(1, 4), 0);
  EXPECT_EQ(e.lzw.PictureSeenFlag(9), 1);
  EXPECT_EQ(e.lzw.PictureSeenFlag(7), 0);
  EXPECT_EQ(e.textWin.Speed().instant, 1);  // applied from the menu id
  EXPECT_EQ(e.sound.VoiceOn(), 0);
  EXPECT_EQ(e.sound.BgmOn(), 0);
  EXPECT_EQ(e.sound.EffectOn(), 1);
  EXPECT_EQ(e.fastForward.SkipUnread(), 1);
  EXPECT_EQ(e.sound.BgmVolume(), -5000);
  EXPECT_EQ(e.sound.DuckedVolume(), -5500);
  EXPECT_EQ(e.sound.SkipVoiceOnPage(), 1);
  EXPECT_EQ(e.textWin.AutoAdvance().WaitPerChar(), 90);
  EXPECT_EQ(e.textWin.Options().transparency, 77);
  EXPECT_EQ(e.textWin.Bar(1).Transparency(), 77);
  EXPECT_EQ(e.textWin.Options().textColour, 0x123456u);
  EXPECT_EQ(e.textWin.Options().customEdgeColours[15], 0xABCDEFu);
  EXPECT_EQ(e.playerSettings.ConfirmExit(), 0);
}

// Each kind of damage: with a good backup the game starts from it, without a word; with none
// the file is moved aside, the game starts with its defaults and the player is told once where
// the file went.
TEST_F(GlobalSaveTest, ADamagedFileFallsBackToTheBackupElseIsMovedAside) {
  std::vector<std::uint8_t> first;
  {
    auto game = Start();
    game->Engine().variables.SetGlobalValue(0, 11);
    game->Engine().SaveGlobalData();
    first = File();
    game->Engine().variables.SetGlobalValue(0, 22);
    game->Engine().SaveGlobalData();
  }
  const std::vector<std::uint8_t> good = File();
  const std::size_t seen = SeenOffset(0, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto edited = good;
  edited[0] = 8;
  cases.push_back({"another version", edited});
  cases.push_back({"empty", {}});
  cases.push_back({"too short for a version", {7, 0}});
  edited = good;
  edited[seen] ^= 0x04;
  cases.push_back({"one seen bit flipped", edited});
  edited = good;
  edited[4] ^= 1;
  cases.push_back({"a bit of the counter flipped", edited});
  cases.push_back({"cut before the check value",
                   std::vector<std::uint8_t>(good.begin(), good.begin() + seen + 3)});
  edited = good;
  edited[kMarks] = 0xFF;  // the first map's length, far beyond the file
  edited[kMarks + 3] = 0x7F;
  cases.push_back({"a read-mark length beyond the file", edited});
  edited = good;
  edited.push_back(0);
  cases.push_back({"a byte after the last field", edited});
  // Larger than any state of a game of two short scripts: refused after reading the first
  // megabyte and a few kilobytes of it.
  edited.resize(good.size() + (32 << 20), 0);
  cases.push_back({"32 MB after the last field", edited});

  const std::string backup = Path() + ".bak";
  const std::string aside = Path() + ".damaged";
  std::string told = resources::kGlobalSaveDamagedText;
  told += "\n";
  told += resources::kGlobalSaveDefaultsText;
  told += "\n";
  told += resources::kGlobalSaveMovedText;
  told += "\n\"" + aside + "\"";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite(c.bytes);
    test::WriteFileBytes(backup, first);
    {
      auto game = Start();
      ASSERT_TRUE(started);
      EXPECT_TRUE(game->Platform().messageBox.History().empty());
      EXPECT_EQ(game->Engine().variables.GlobalValue(0), 11);
    }
    std::filesystem::remove(backup);
    {
      auto game = Start();
      ASSERT_TRUE(started);
      EXPECT_EQ(game->Engine().variables.GlobalValue(0), 0);
      EXPECT_EQ(game->Engine().globalSave.StartCounter(), 0);
      const auto& shown = game->Platform().messageBox.History();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, told);
      EXPECT_EQ(shown[0].style, platform::MB_ICONWARNING);
    }
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(test::ReadFileBytes(aside), c.bytes);
    // Told once: the next start is a first start.
    EXPECT_TRUE(Start()->Platform().messageBox.History().empty());
    EXPECT_TRUE(started);
    std::filesystem::remove(aside);
  }
}

TEST_F(GlobalSaveTest, TheBackupHoldsThePreviousGoodCopyAndAMovedFileTakesAFreeName) {
  auto game = Start();
  MainExecutive& e = game->Engine();
  e.SaveGlobalData();
  const std::vector<std::uint8_t> first = File();
  EXPECT_FALSE(std::filesystem::exists(Path() + ".bak"));  // no previous copy yet
  e.variables.SetGlobalValue(0, 5);
  e.SaveGlobalData();
  const std::vector<std::uint8_t> second = File();
  EXPECT_EQ(test::ReadFileBytes(Path() + ".bak"), first);
  // The same bytes again leave the backup as it was.
  e.SaveGlobalData();
  EXPECT_EQ(test::ReadFileBytes(Path() + ".bak"), first);
  e.variables.SetGlobalValue(0, 6);
  e.SaveGlobalData();
  EXPECT_EQ(test::ReadFileBytes(Path() + ".bak"), second);
  game.reset();

  // Both damaged, and a file moved aside before: the new one goes beside it.
  test::WriteFileBytes(Path() + ".damaged", {1});
  Rewrite({1, 2, 3});
  test::WriteFileBytes(Path() + ".bak", {4});
  game = Start();
  ASSERT_TRUE(started);
  EXPECT_EQ(test::ReadFileBytes(Path() + ".damaged"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(test::ReadFileBytes(Path() + ".damaged.2"), (std::vector<std::uint8_t>{1, 2, 3}));
  // A removed file is a first start, even beside a good backup.
  game->Engine().SaveGlobalData();
  game->Engine().variables.SetGlobalValue(0, 9);
  game->Engine().SaveGlobalData();
  game.reset();
  std::filesystem::remove(Path());
  EXPECT_EQ(Start()->Engine().variables.GlobalValue(0), 0);
}

TEST_F(GlobalSaveTest, AFailedWriteKeepsTheOldFileAndIsShownOnceWithTheReason) {
  auto game = Start();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  e.SaveGlobalData();
  const std::vector<std::uint8_t> good = File();
  ASSERT_FALSE(good.empty());
  const auto& boxes = game->Platform().messageBox.History();
  const std::size_t before = boxes.size();
  e.variables.SetGlobalValue(0, 77);
  game->Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::Flush);
  testing::internal::CaptureStderr();
  e.SaveGlobalData();
  e.SaveGlobalData();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(File(), good);
  ASSERT_EQ(boxes.size(), before + 1);
  std::string text = resources::kGlobalSaveWriteFailedText;
  text += "\n\"" + Path() + "\"\n" + std::strerror(ENOSPC);
  EXPECT_EQ(boxes.back().text, text);
  // Standard error hears of the failures the box does not show (the box itself is left there
  // by the message box service).
  EXPECT_EQ(told,
            "quill: cannot write the global save " + Path() + ": " + std::strerror(ENOSPC) + "\n");
  // A write that succeeds again is taken, and a later failure is shown again.
  game->Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::None);
  e.SaveGlobalData();
  EXPECT_NE(File(), good);
  game->Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::Rename);
  e.SaveGlobalData();
  EXPECT_EQ(boxes.size(), before + 2);
  // At shutdown nothing waits for an answer: standard error only.
  game->Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::None);
  e.SaveGlobalData();
  game->Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::Open);
  testing::internal::CaptureStderr();
  game->app->CloseSession();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quill: cannot write the global save " + Path() + ": " + std::strerror(EACCES) + "\n");
  EXPECT_EQ(boxes.size(), before + 2);
}

TEST_F(GlobalSaveTest, AFileEndingAfterTheCheckValueStartsWithDefaults) {
  { Start()->Engine().SaveGlobalData(); }
  std::vector<std::uint8_t> bytes = File();
  bytes.resize(SeenOffset(0, 0) + 2 + 4);
  Rewrite(bytes);
  auto game = Start();
  EXPECT_TRUE(started);
  EXPECT_EQ(game->Engine().sound.BgmVolume(), Sound::kDefaultVolume);
  EXPECT_EQ(game->Engine().playerSettings.ConfirmExit(), 1);
}

// Values no control gives (an edited or damaged file) are held to the controls' ranges: a text
// time of a million milliseconds would leave every page empty.
TEST_F(GlobalSaveTest, SettingsFromTheFileAreHeldToTheirControlsRanges) {
  {
    auto game = Start();
    MainExecutive& e = game->Engine();
    e.sound.SetBgmVolume(500);
    e.sound.SetVoiceVolume(-20000);
    e.textWin.TakeSavedTextSpeed(1000000, 251);
    e.textWin.AutoAdvance().SetWaitPerChar(-5);
    e.textWin.AutoAdvance().SetFlag(7);
    test::ChangeTextOptions(e.textWin, [](TextOptions& o) {
      o.outline = -1;
      o.textColour = 0xFF123456;
    });
    e.sound.SetDuckOn(3);
    e.SaveGlobalData();
  }
  // The music switch (the eighth int) and the exit question (the last one) as no check box
  // sets them: 9 and -2.
  std::vector<std::uint8_t> bytes = File();
  ASSERT_GT(bytes.size(), 32u);
  bytes[28] = 9;
  const std::uint8_t minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(minusTwo), std::end(minusTwo), bytes.end() - 4);
  Rewrite(bytes);
  auto game = Start();
  MainExecutive& e = game->Engine();
  EXPECT_EQ(e.sound.BgmVolume(), 0);
  EXPECT_EQ(e.sound.VoiceVolume(), -10000);
  EXPECT_EQ(e.textWin.Speed().ms, 250);
  EXPECT_EQ(e.textWin.Speed().chosenMs, 250);
  EXPECT_EQ(e.textWin.AutoAdvance().WaitPerChar(), 0);
  EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 1);
  EXPECT_EQ(e.textWin.Options().outline, 0);
  EXPECT_EQ(e.textWin.Options().textColour, 0x123456u);
  EXPECT_EQ(e.sound.DuckOn(), 1);
  EXPECT_EQ(e.playerSettings.BgmSwitch(), 1);
  EXPECT_EQ(e.sound.BgmOn(), 1);
  EXPECT_EQ(e.playerSettings.ConfirmExit(), 0);
}

// A page that waits for its click leaves nothing else due: the loop that sleeps until something
// is due still wakes for the read marks' write.
TEST_F(GlobalSaveTest, APageWaitingForItsClickStillWakesForTheReadMarks) {
  auto game = StartOnAPageWaitingForItsClick();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  EXPECT_LE(e.NextDueMs(), 10'000u);
  game->Step(10'000);
  e.globalSave.FinishBackgroundWrite();
  EXPECT_TRUE(std::filesystem::exists(Path()));
  EXPECT_EQ(e.NextDueMs(), MainExecutive::kOnlyMessagesDue);
}

// A crash loses at most ten seconds of reading: read marks are written within ten seconds of
// their change, and not more often than every ten seconds.
TEST_F(GlobalSaveTest, ReadMarksAreWrittenWithinTenSecondsOfAChangeAndNoMoreOften) {
  test::KitGame kit;
  kit.system.keys = {{"W:", 1280}, {"H:", 720}, {"L:", 10}, {"VR:", 7}, {"GV:", 3}, {"BV:", 10}};
  kit.scripts[0] =
      "MsgWindowShow\n> one\nClickWait\n> two\nClickWait\n> three\nClickWait\n"
      "@halt\nGotoLine @halt\n";
  kit.Write(dir.Str());
  auto game = Start();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  const auto written = [&] {
    e.globalSave.FinishBackgroundWrite();
    const bool there = std::filesystem::exists(Path());
    std::filesystem::remove(Path());
    return there;
  };
  const auto click = [&] {
    game->Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 200)});
    game->RunPasses(5);
    ASSERT_TRUE(e.textWin.WaitsForClick());
  };
  game->RunPasses(5);
  ASSERT_TRUE(e.textWin.WaitsForClick());
  game->Step(9'000);
  EXPECT_FALSE(written());
  game->Step(1'000);
  EXPECT_TRUE(written());
  EXPECT_EQ(e.NextDueMs(), MainExecutive::kOnlyMessagesDue);

  // A change two seconds after that write waits for ten seconds to pass since the write.
  game->Step(2'000);
  click();
  EXPECT_FALSE(written());
  EXPECT_LE(e.NextDueMs(), 8'000u);
  game->Step(7'000);
  EXPECT_FALSE(written());
  game->Step(1'000);
  EXPECT_TRUE(written());

  // A change long after the last write is written at once.
  game->Step(30'000);
  click();
  EXPECT_TRUE(written());
}

TEST_F(GlobalSaveTest, WrittenAtCallsSavesSettingsShutdownAndWhenReadMarksWaitedTenSeconds) {
  auto game = Start();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  EXPECT_FALSE(std::filesystem::exists(Path()));
  e.variables.SetGlobalValue(1, 5);
  game->RunPasses(5);  // SaveGlobal, then CallScript writes again before the call; a text line
  ASSERT_TRUE(std::filesystem::exists(Path()));
  ASSERT_EQ(e.cursor.ScriptNumber(), 1);

  // The text line's mark is new: written once ten seconds have passed since the last write, and
  // not again while nothing changes.
  std::filesystem::remove(Path());
  game->Step(9'000);
  e.globalSave.FinishBackgroundWrite();
  EXPECT_FALSE(std::filesystem::exists(Path()));
  game->Step(1'000);
  e.globalSave.FinishBackgroundWrite();
  EXPECT_TRUE(std::filesystem::exists(Path()));
  std::filesystem::remove(Path());
  game->Step(61'000);
  e.globalSave.FinishBackgroundWrite();
  EXPECT_FALSE(std::filesystem::exists(Path()));

  // A slot, a quick slot, the settings' OK.
  const std::uint8_t image[] = {1, 2, 3, 4};
  e.savedGames.SetImage(image);
  const std::function<void()> writers[] = {
      [&] { e.savedGames.WriteImage(dir.Str() + "/save00.dat"); }, [&] { e.QuickSave(); },
      [&] {
        game->Platform().dialogs.QueueScript(
            [](platform::HeadlessDialogDriver& d) { d.Click(0, TabDialog::kOk); });
        game->Dialogs().RunSettingsDialog();
      }};
  for (const auto& write : writers) {
    std::filesystem::remove(Path());
    write();
    EXPECT_TRUE(std::filesystem::exists(Path()));
  }

  e.variables.SetGlobalValue(1, 6);
  game->Platform().messageBox.QueueAnswer(platform::IDYES);
  game->Platform().window.SendMessage({platform::WM_CLOSE, 0, 0});
  EXPECT_FALSE(game->RunPasses(2));
  game.reset();
  EXPECT_EQ(Start()->Engine().variables.GlobalValue(1), 6);
}

// The periodic write holds up no frame: while another copy of the game keeps the folder's
// writes, the pass that made the write due returns at once and the file comes when the other
// lets go.
TEST_F(GlobalSaveTest, ThePeriodicWriteDoesNotHoldUpTheGame) {
  auto game = StartOnAPageWaitingForItsClick();
  ASSERT_TRUE(started);
  MainExecutive& e = game->Engine();
  test::LockHolder other(dir.Str(), true);
  const auto begun = std::chrono::steady_clock::now();
  game->Step(10'000);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, test::Scaled(std::chrono::milliseconds(500)));
  EXPECT_FALSE(std::filesystem::exists(Path()));
  other.Release();
  e.globalSave.FinishBackgroundWrite();
  EXPECT_TRUE(std::filesystem::exists(Path()));
}

// Two copies of the game on one folder: the second start tells the player what becomes of the
// settings and the read marks; each write takes in the read marks the other wrote, and the
// settings written last win.
TEST_F(GlobalSaveTest, TwoCopiesOnOneFolderKeepEachOthersReadMarks) {
  auto first = Start();
  ASSERT_TRUE(started);
  auto second = Start();
  ASSERT_TRUE(started);
  const auto toldOfTheOther = [](test::HeadlessGame& game) {
    const auto& shown = game.Platform().messageBox.History();
    return std::any_of(shown.begin(), shown.end(), [](const auto& box) {
      return box.text.find(resources::kSharedFolderText) == 0 &&
             box.text.find(resources::kSharedFolderOutcomeText) != std::string::npos;
    });
  };
  EXPECT_FALSE(toldOfTheOther(*first));
  EXPECT_TRUE(toldOfTheOther(*second));

  MainExecutive& a = first->Engine();
  MainExecutive& b = second->Engine();
  a.readMarks.SetMark(1, 3, 1);
  a.playerSettings.SetVoiceSwitch(0);
  a.SaveGlobalData();
  b.readMarks.SetMark(1, 5, 1);
  b.playerSettings.SetBgmSwitch(0);
  b.SaveGlobalData();
  first.reset();
  second.reset();

  auto next = Start();
  MainExecutive& e = next->Engine();
  EXPECT_TRUE(next->Platform().messageBox.History().empty());
  EXPECT_EQ(e.readMarks.Mark(1, 3), 1);
  EXPECT_EQ(e.readMarks.Mark(1, 5), 1);
  EXPECT_EQ(e.readMarks.Mark(1, 4), 0);
  EXPECT_EQ(e.playerSettings.VoiceSwitch(), 1);
  EXPECT_EQ(e.playerSettings.BgmSwitch(), 0);
}

// The read marks of two files of one game, worked out by hand: map by map the longer run of
// marks, each mark set when either sets it; every other field is ours. A file that is not whole
// merges nothing.
TEST(GlobalSaveFile, TheReadMarksOfTwoFilesAreAddedMapByMap) {
  const GlobalSaveFile::Layout layout{7, 0, 0, 0, SIZE_MAX};
  const auto file = [](std::vector<std::vector<std::uint8_t>> maps, std::int32_t global,
                       std::uint32_t counter) {
    ByteBuffer b{ByteBuffer::kStepGlobalSave};
    PutInt(b, 7);
    PutInt(b, static_cast<std::int32_t>(counter));
    for (int i = 0; i < 13; ++i)
      PutInt(b, global + i);  // the settings
    PutInt(b, static_cast<std::int32_t>(maps.size()));
    for (const auto& marks : maps)
      PutBlob(b, marks.data(), static_cast<std::int32_t>(marks.size()));
    PutInt(b, global);
    PutInt(b, static_cast<std::int32_t>(GlobalSaveFile::CheckValue(0, counter)));
    return std::vector<std::uint8_t>(b.data(), b.data() + b.size());
  };
  const std::vector<std::uint8_t> ours = file({{1, 0}, {}, {0, 0, 1}}, 5, 2);
  const std::vector<std::uint8_t> theirs = file({{0, 1, 1}, {1}}, 9, 4);
  const ByteBuffer merged = GlobalSaveFile::WithReadMarksOf(ours, theirs, layout);
  EXPECT_EQ(std::vector<std::uint8_t>(merged.data(), merged.data() + merged.size()),
            file({{1, 1, 1}, {1}, {0, 0, 1}}, 5, 2));
  std::vector<std::uint8_t> damaged = theirs;
  damaged.back() ^= 1;
  EXPECT_EQ(GlobalSaveFile::WithReadMarksOf(ours, damaged, layout).size(), 0);
  EXPECT_EQ(GlobalSaveFile::WithReadMarksOf(damaged, ours, layout).size(), 0);
}

}  // namespace
}  // namespace quill
