// The save and load screens opened from the demo's right-click menu on the headless backend:
// saving into an empty and a used slot (the overwrite question answered both ways), loading,
// the quick page, another tab's slots, and a damaged slot file. The right-click menu takes no
// snapshot (the demo's save buttons at its resting place and its end do): the test takes one on
// the first page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "dialogs/dialog_strings.h"
#include "dialogs/save_dialog.h"
#include "kit/game_build.h"
#include "platform/messages.h"
#include "resources/save_strings.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;
using platform::MakeLParam;
constexpr int kList = CSListCtrl::kId;
constexpr int kTabs = SaveTab::kId;
// The save and load items of the demo's menu.
constexpr int kSave = 4;
constexpr int kLoad = 5;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveMenuTest : public ::testing::Test {
 protected:
  SaveMenuTest() {
    std::string error;
    EXPECT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
    game = std::make_unique<test::HeadlessGame>(out.Str());
    EXPECT_TRUE(game->StartUp());
    WaitPage();
    // The snapshot a save writes, as a button with the snapshot flag takes it.
    E().BuildSaveImage();
  }
  MainExecutive& E() { return game->Engine(); }
  platform::HeadlessMessageBox& Box() { return game->Platform().messageBox; }
  void WaitPage() {
    for (int i = 0; i < 300 && E().textWin.page.clickWait == 0; ++i)
      game->Step(20);
  }
  // The menu's item (kSave or kLoad, counted from 0) with the screen's script.
  void FromMenu(int item, platform::HeadlessDialogs::Script script) {
    game->Platform().dialogs.QueueScript(std::move(script));
    game->Platform().window.Input({platform::WM_RBUTTONUP, 0, MakeLParam(640, 200)});
    for (int i = 0; i < 40 && (E().scriptNumber != 1 || E().mode != ModeChoice); ++i)
      game->Step(20);
    ASSERT_EQ(E().scriptNumber, 1);
    game->Platform().window.Input(
        {platform::WM_KEYDOWN, static_cast<std::uint32_t>('1' + item), 0});
    for (int i = 0; i < 40 && E().scriptNumber == 1; ++i)
      game->Step(20);
    WaitPage();
  }
  std::string Slot(int n) const { return game->Engine().SlotPath(false, n); }

  test::TempDir out;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(SaveMenuTest, SavesIntoEmptyAndUsedSlotsAndLoadsBack) {
  const std::string page = E().textWin.page.pageText;
  std::string caption;
  FromMenu(kSave, [&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    EXPECT_EQ(d.Selection(0, kList), -1);  // nothing saved yet
    d.Key(platform::VK_DOWN);
    d.Key(platform::VK_RETURN);
  });
  EXPECT_EQ(caption, "Data Save");
  ASSERT_TRUE(std::filesystem::exists(Slot(0)));
  EXPECT_EQ(E().GetVariable(4), 1);
  ASSERT_FALSE(Box().History().empty());
  EXPECT_EQ(Box().History().back().text, resources::kSavedText);
  EXPECT_EQ(E().scriptNumber, 0);
  const std::vector<std::uint8_t> first = ReadFile(Slot(0));

  // The used slot: Cancel keeps it, OK writes it again.
  E().SetVariable(4, 0);
  E().SetVariable(9, 123);
  E().BuildSaveImage();
  Box().ClearHistory();
  Box().QueueAnswer(platform::IDCANCEL);
  FromMenu(kSave, [&](HeadlessDialogDriver& d) {
    EXPECT_EQ(d.Selection(0, kList), 0);  // the newest save
    d.Key(platform::VK_RETURN);
  });
  ASSERT_EQ(Box().History().size(), 1u);
  EXPECT_EQ(Box().History()[0].text, dialog_strings::kOverwriteQuestion);
  EXPECT_EQ(E().GetVariable(4), 0);
  EXPECT_EQ(ReadFile(Slot(0)), first);
  Box().QueueAnswer(platform::IDOK);
  FromMenu(kSave, [&](HeadlessDialogDriver& d) { d.DoubleClickRow(0, kList, 0); });
  EXPECT_EQ(E().GetVariable(4), 1);
  EXPECT_NE(ReadFile(Slot(0)), first);

  // Played on, then loaded: the game is back on the saved page with the saved variable.
  E().SetVariable(9, 0);
  game->Platform().window.Input({platform::WM_LBUTTONUP, 0, MakeLParam(640, 200)});
  for (int i = 0; i < 100 && E().textWin.page.pageText == page; ++i)
    game->Step(20);
  ASSERT_NE(E().textWin.page.pageText, page);
  FromMenu(kLoad, [&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    d.ClickRow(0, kList, 1);  // an empty slot: nothing happens
    d.Key(platform::VK_RETURN);
    EXPECT_FALSE(d.Ended());
    d.DoubleClickRow(0, kList, 0);
  });
  EXPECT_EQ(caption, "Data Load");
  EXPECT_EQ(E().GetVariable(9), 123);
  EXPECT_EQ(E().textWin.page.pageText, page);
}

TEST_F(SaveMenuTest, AnotherTabSavesItsSlotsAndTheQuickPageRefusesASave) {
  FromMenu(kSave, [&](HeadlessDialogDriver& d) {
    d.Choose(0, kTabs, 4);
    d.ClickRow(0, kList, 5);
    d.Key(platform::VK_RETURN);
  });
  EXPECT_TRUE(std::filesystem::exists(Slot(85)));

  // A quick save newer than any numbered one: the screen opens on the quick page.
  E().QuickSave();
  const std::string quick = E().SlotPath(true, 0);
  ASSERT_TRUE(std::filesystem::exists(quick));
  std::filesystem::last_write_time(Slot(85),
                                   std::filesystem::last_write_time(quick) - std::chrono::hours(1));
  Box().ClearHistory();
  FromMenu(kSave, [&](HeadlessDialogDriver& d) {
    EXPECT_EQ(d.RowCount(0, kList), 50);
    EXPECT_EQ(d.Selection(0, kTabs), -1);
    EXPECT_EQ(d.Selection(0, kList), 0);
    d.Key(platform::VK_RETURN);
    EXPECT_FALSE(d.Ended());
  });
  ASSERT_EQ(Box().History().size(), 1u);
  EXPECT_EQ(Box().History()[0].text, dialog_strings::kQuickSaveRefused);
}

TEST_F(SaveMenuTest, ADamagedSlotFileShowsItsRowAndLoadsNothing) {
  std::filesystem::create_directories(std::filesystem::path(Slot(2)).parent_path());
  std::ofstream(Slot(2), std::ios::binary) << "\x01";
  E().SetVariable(9, 55);
  std::vector<std::uint8_t> row;
  FromMenu(kLoad, [&](HeadlessDialogDriver& d) {
    row = d.Row(0, kList, 2);
    d.DoubleClickRow(0, kList, 2);
    EXPECT_FALSE(d.Ended());
  });
  EXPECT_FALSE(row.empty());
  EXPECT_NE(E().saveSlots.numberedSlots.slotStates.at(2), 1);
  EXPECT_EQ(E().GetVariable(9), 55);
}

}  // namespace
}  // namespace quill
