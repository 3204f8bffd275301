#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/messages.h"
#include "resources/save_strings.h"
#include "support/file_bytes.h"
#include "support/script_game.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A game whose script 0 counts in variable 1 and whose script 2 quick-saves, script 3
// quick-loads; the tests call them as the menu scripts of a snapshot button would.
struct QuickGame : test::ScriptGame {
  QuickGame()
      : ScriptGame({{0, "@loop\nAddVar $1 $1 1\nWait 100\nGotoLine @loop\n"},
                    {2, "QuickSlotSave\n@idle\nWait 1000\nGotoLine @idle\n"},
                    {3, "QuickSlotLoad\n@idle\nWait 1000\nGotoLine @idle\n"}},
                   Options()) {
    Run(3);
  }
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.keys = {{"VR:", 3}};
    return o;
  }
  void Play(int passes) {
    for (int i = 0; i < passes; ++i)
      game.Step(50);
  }
  std::string Quick(int s) { return Engine().savedGames.SlotPath(true, s); }
  const std::vector<platform::HeadlessMessageBox::Shown>& Boxes() {
    return game.Platform().messageBox.History();
  }
};

TEST(QuickSave, WritesTheFirstMissingSlotOrElseTheOneWrittenLongestAgo) {
  QuickGame g;
  MainExecutive& e = g.Engine();
  e.savedGames.BuildImage();
  const Bytes image(e.savedGames.Image().data(),
                    e.savedGames.Image().data() + e.savedGames.Image().size());
  const std::time_t now = std::time(nullptr);
  for (int s = 0; s < 3; ++s)
    test::WriteFileBytes(g.Quick(s), {1});
  e.QuickSave();
  EXPECT_EQ(test::ReadFileBytes(g.Quick(3)), image);
  EXPECT_EQ(test::ReadFileBytes(g.Quick(0)), Bytes{1});
  EXPECT_TRUE(g.Boxes().empty());  // a quick save that works is silent

  for (int s = 0; s < 50; ++s) {
    test::WriteFileBytes(g.Quick(s), {2});
    test::SetFileTime(g.Quick(s), now - 1000 + s);
  }
  test::SetFileTime(g.Quick(17), now - 5000);
  e.QuickSave();
  EXPECT_EQ(test::ReadFileBytes(g.Quick(17)), image);
  EXPECT_EQ(test::ReadFileBytes(g.Quick(16)), Bytes{2});
}

TEST(QuickSave, NoSnapshotOrAFailedWriteKeepsTheOldSlotAndSaysSo) {
  QuickGame g;
  MainExecutive& e = g.Engine();
  test::WriteFileBytes(g.Quick(0), {5});
  for (int s = 1; s < 50; ++s)
    test::WriteFileBytes(g.Quick(s), {6});
  test::SetFileTime(g.Quick(0), std::time(nullptr) - 5000);
  // No snapshot was taken: nothing is written over the slot.
  e.QuickSave();
  EXPECT_EQ(test::ReadFileBytes(g.Quick(0)), Bytes{5});
  ASSERT_EQ(g.Boxes().size(), 1u);
  EXPECT_EQ(g.Boxes()[0].text, resources::kSaveFailedText);
  e.savedGames.BuildImage();
  g.game.Platform().folders.Writer().FailAt(platform::AtomicFileWriter::Step::Write, 100);
  e.QuickSave();
  EXPECT_EQ(test::ReadFileBytes(g.Quick(0)), Bytes{5});
  EXPECT_EQ(g.Boxes().size(), 2u);
}

TEST(QuickLoad, AsksAndLoadsTheNewestQuickSave) {
  QuickGame g;
  MainExecutive& e = g.Engine();
  e.QuickLoad();
  ASSERT_EQ(g.Boxes().size(), 1u);
  EXPECT_EQ(g.Boxes()[0].text, resources::kNoQuickSaveText);
  char caption[256];
  std::snprintf(caption, sizeof caption, resources::kQuickLoadCaptionFormat,
                e.caption.Text().c_str());
  EXPECT_EQ(g.Boxes()[0].caption, caption);

  const int counted = e.GetVariable(1);
  ASSERT_EQ(e.startup.Running(), 1);
  e.savedGames.BuildImage();
  e.QuickSave();
  const std::time_t now = std::time(nullptr);
  test::SetFileTime(g.Quick(0), now - 100);
  g.Play(40);
  ASSERT_GT(e.GetVariable(1), counted);
  // A newer quick save of another version is not offered.
  test::WriteFileBytes(g.Quick(1), {9, 9, 9, 9});
  g.game.Platform().messageBox.QueueAnswer(platform::IDNO);
  e.QuickLoad();
  EXPECT_EQ(g.Boxes().back().text, resources::kLoadQuestion);
  EXPECT_GT(e.GetVariable(1), counted);
  g.game.Platform().messageBox.QueueAnswer(platform::IDYES);
  e.QuickLoad();
  EXPECT_EQ(e.GetVariable(1), counted);
  // The script goes on from where it was saved, after the click that a loaded page waits for.
  g.game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(10, 10)});
  g.Play(40);
  EXPECT_GT(e.GetVariable(1), counted);
}

TEST(QuickLoad, ASlotWithBytesAfterItsLastBlobIsRefusedAndTheGameGoesOn) {
  QuickGame g;
  MainExecutive& e = g.Engine();
  e.savedGames.BuildImage();
  e.QuickSave();
  const Bytes good = test::ReadFileBytes(g.Quick(0));
  g.Play(40);
  const int counted = e.GetVariable(1);
  ASSERT_GT(counted, 0);
  // One byte more, and 64 MB more: the second is refused after reading 16 MB of it.
  for (const std::size_t extra : {std::size_t{1}, std::size_t{64} << 20}) {
    Bytes longer = good;
    longer.resize(good.size() + extra, 0);
    test::WriteFileBytes(g.Quick(0), longer);
    g.game.Platform().messageBox.QueueAnswer(platform::IDYES);
    e.QuickLoad();
    EXPECT_EQ(g.Boxes().back().text, resources::kLoadFailedText) << extra;
    EXPECT_EQ(e.GetVariable(1), counted);
  }
}

}  // namespace
}  // namespace quill
