// The save/load screen as the commands run it: it opens over the slot files as they are at that
// moment, and a screen closed without a pick leaves nothing to carry out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/save_dialog.h"
#include "support/demo_player.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;

TEST(SaveLoadScreenTest, ItOpensOnTheSlotFilesAsTheyAreAndAClosingWithoutAPickDoesNothing) {
  test::DemoPlayer p;
  p.Run(1);
  MainExecutive& e = p.E();
  SavedGames& saves = e.savedGames;
  saves.ScanSlots();
  // Slot 7 is written after the last scan: only a scan at the opening finds it, as the newest.
  saves.BuildImage();
  ASSERT_TRUE(saves.WriteImage(saves.SlotPath(false, 7)));
  saves.OpenScreen(1, 5);
  std::string caption;
  int selected = -2;
  p.Platform().dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    selected = d.Selection(0, CSListCtrl::kId);
  });
  e.saveLoadScreen.Run(saves, e.Platform(), e.lzw, e.caption.Text());
  EXPECT_EQ(caption, "Data Load");
  EXPECT_EQ(selected, 7);
  EXPECT_EQ(saves.CarryOutPick(), SavedGames::Pick::None);
  EXPECT_TRUE(std::filesystem::exists(saves.SlotPath(false, 7)));
}

}  // namespace
}  // namespace quill
