// The save and load screens of the demo on the headless backend: saving into an empty and a used
// slot (the overwrite question answered both ways), loading, the quick page, another tab's slots,
// and a damaged slot file. A save writes the snapshot a save button takes, so the saves go through
// the save button of the resting place; the loads go through the right-click menu's load item.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "dialogs/dialog_strings.h"
#include "dialogs/save_dialog.h"
#include "platform/messages.h"
#include "resources/save_strings.h"
#include "support/demo_player.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;
using platform::MakeLParam;
using test::DemoPlayer;
constexpr int kList = CSListCtrl::kId;
constexpr int kTabs = SaveTab::kId;
// The load item of the demo's right-click menu, counted from 0.
constexpr int kLoadItem = 4;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveMenuTest : public ::testing::Test {
 protected:
  MainExecutive& E() { return p.E(); }
  platform::HeadlessMessageBox& Box() { return p.Platform().messageBox; }
  // Walks the demo to its resting place, whose save button takes the snapshot a save writes.
  void ToRest() {
    ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == DemoPlayer::kRestMap; }));
  }
  // The resting place's save button with the save screen's script; back at the resting place
  // after it. The screen's result is in variable 6.
  void FromSaveButton(platform::HeadlessDialogs::Script script) {
    p.Platform().dialogs.QueueScript(std::move(script));
    p.ClickButton(DemoPlayer::kSave);
    p.Run(2);
    for (int i = 0;
         i < 100 && (E().cursor.ScriptNumber() != 0 || p.OpenMap() != DemoPlayer::kRestMap); ++i)
      p.Run(1);
    ASSERT_EQ(E().cursor.ScriptNumber(), 0);
    ASSERT_EQ(p.OpenMap(), DemoPlayer::kRestMap);
  }
  // The right-click menu's load item with the load screen's script.
  void FromMenuLoad(platform::HeadlessDialogs::Script script) {
    p.Platform().dialogs.QueueScript(std::move(script));
    p.Platform().window.Input({platform::WM_RBUTTONUP, 0, MakeLParam(640, 200)});
    for (int i = 0; i < 40 && (E().cursor.ScriptNumber() != 1 || E().Mode() != ModeChoice); ++i)
      p.Run(1);
    ASSERT_EQ(E().cursor.ScriptNumber(), 1);
    p.Platform().window.Input(
        {platform::WM_KEYDOWN, static_cast<std::uint32_t>('1' + kLoadItem), 0});
    for (int i = 0; i < 40 && E().cursor.ScriptNumber() == 1; ++i)
      p.Run(1);
    ASSERT_EQ(E().cursor.ScriptNumber(), 0);
    p.Run(2);
  }
  std::string Slot(int n) { return E().savedGames.SlotPath(false, n); }

  DemoPlayer p;
};

TEST_F(SaveMenuTest, SavesIntoEmptyAndUsedSlotsAndLoadsBack) {
  ToRest();
  const std::string page = E().textWin.PageText();
  std::string caption;
  FromSaveButton([&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    EXPECT_EQ(d.Selection(0, kList), -1);  // nothing saved yet
    d.Key(platform::VK_DOWN);
    d.Key(platform::VK_RETURN);
  });
  EXPECT_EQ(caption, "Data Save");
  ASSERT_TRUE(std::filesystem::exists(Slot(0)));
  EXPECT_EQ(E().GetVariable(6), 1);
  ASSERT_FALSE(Box().History().empty());
  EXPECT_EQ(Box().History().back().text, resources::kSavedText);
  const std::vector<std::uint8_t> first = ReadFile(Slot(0));

  // The used slot: Cancel keeps it, OK writes it again with the game as the button took it.
  E().SetVariable(6, 0);
  E().SetVariable(9, 123);
  Box().ClearHistory();
  Box().QueueAnswer(platform::IDCANCEL);
  FromSaveButton([&](HeadlessDialogDriver& d) {
    EXPECT_EQ(d.Selection(0, kList), 0);  // the newest save
    d.Key(platform::VK_RETURN);
  });
  ASSERT_EQ(Box().History().size(), 1u);
  EXPECT_EQ(Box().History()[0].text, dialog_strings::kOverwriteQuestion);
  EXPECT_EQ(E().GetVariable(6), 0);
  EXPECT_EQ(ReadFile(Slot(0)), first);
  Box().QueueAnswer(platform::IDOK);
  FromSaveButton([&](HeadlessDialogDriver& d) { d.DoubleClickRow(0, kList, 0); });
  EXPECT_EQ(E().GetVariable(6), 1);
  EXPECT_NE(ReadFile(Slot(0)), first);

  // Played on past the resting place, then loaded: the game is back there with the saved
  // variable.
  E().SetVariable(9, 0);
  ASSERT_TRUE(p.PlayUntil([&] {
    return p.OpenMap() == -1 && E().textWin.WaitsForClick() && E().textWin.PageText() != page;
  }));
  FromMenuLoad([&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    d.ClickRow(0, kList, 1);  // an empty slot: nothing happens
    d.Key(platform::VK_RETURN);
    EXPECT_FALSE(d.Ended());
    d.DoubleClickRow(0, kList, 0);
  });
  EXPECT_EQ(caption, "Data Load");
  EXPECT_EQ(E().GetVariable(9), 123);
  EXPECT_EQ(E().textWin.PageText(), page);
  EXPECT_EQ(p.OpenMap(), DemoPlayer::kRestMap);
}

TEST_F(SaveMenuTest, AnotherTabSavesItsSlotsAndTheQuickPageRefusesASave) {
  ToRest();
  FromSaveButton([&](HeadlessDialogDriver& d) {
    d.Choose(0, kTabs, 4);
    d.ClickRow(0, kList, 5);
    d.Key(platform::VK_RETURN);
  });
  EXPECT_TRUE(std::filesystem::exists(Slot(85)));

  // A quick save newer than any numbered one: the screen opens on the quick page.
  E().QuickSave();
  const std::string quick = E().savedGames.SlotPath(true, 0);
  ASSERT_TRUE(std::filesystem::exists(quick));
  std::filesystem::last_write_time(Slot(85),
                                   std::filesystem::last_write_time(quick) - std::chrono::hours(1));
  Box().ClearHistory();
  FromSaveButton([&](HeadlessDialogDriver& d) {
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
  ASSERT_TRUE(p.PlayToWait());
  std::filesystem::create_directories(std::filesystem::path(Slot(2)).parent_path());
  std::ofstream(Slot(2), std::ios::binary) << "\x01";
  E().SetVariable(9, 55);
  std::vector<std::uint8_t> row;
  FromMenuLoad([&](HeadlessDialogDriver& d) {
    row = d.Row(0, kList, 2);
    d.DoubleClickRow(0, kList, 2);
    EXPECT_FALSE(d.Ended());
  });
  EXPECT_FALSE(row.empty());
  EXPECT_NE(E().savedGames.Slots().numberedSlots.slotStates.at(2), 1);
  EXPECT_EQ(E().GetVariable(9), 55);
}

}  // namespace
}  // namespace quill
